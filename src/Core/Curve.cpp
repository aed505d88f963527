/*
 * Blends between the last key at or before x and the first one beyond it, so of two keys at the
 * same x the later counts from there on.
 */
#include "Core/Curve.h"

#include "Core/Math.h"

float Curve::At(float x) const {
    if (_keys.empty())
        return 0;
    const auto next = std::find_if(_keys.begin(), _keys.end(), [x](Key key) { return key.x > x; });
    if (next == _keys.begin())
        return next->y;
    const Key& previous = *(next - 1);
    if (next == _keys.end())
        return previous.y;
    return Lerp(previous.y, next->y, InverseLerp(previous.x, next->x, x));
}
