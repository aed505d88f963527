/*
 * Supplies the token whose release tells a Ref that its target is gone.
 */
#include "Core/Ref.h"

#include "Core/TypeName.h"

#include <stdexcept>

std::weak_ptr<const void> Tracked::Lifetime() const {
    // After Expire no token is made again, so later Refs start out empty.
    if (!_token && !_expired)
        _token = std::make_shared<char>();
    return _token;
}

void Tracked::Expire() {
    _expired = true;
    _token.reset();
}

void ThrowEmptyRef(const std::type_info& pointerType) {
    throw std::logic_error("Used an empty reference (" + TypeName(pointerType) + ")");
}
