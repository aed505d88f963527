// Finds and masks the words of the lists in assets/words. Only whole words between spaces match,
// in any case.
#pragma once

#include <string>
#include <string_view>

namespace TextFilter {

bool Check(std::string_view text);

// A listed word keeps its first letter and gets asterisks for the rest. A text that had one also
// loses its outer spaces; any other comes back untouched.
std::string Censor(std::string_view text);

} // namespace TextFilter
