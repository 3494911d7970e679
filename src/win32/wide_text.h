#pragma once

#include <string>
#include <string_view>

namespace gomoku {

// The shared UTF-8 texts as the wide strings every ...W call takes.
std::wstring Widen(std::string_view utf8);

}  // namespace gomoku
