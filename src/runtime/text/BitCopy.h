// The bits of one trivially copyable value as another of the same size (what std::bit_cast does,
// for the C++ libraries that lack it).
#pragma once

#include <cstring>
#include <type_traits>

namespace zembra {

template <typename To, typename From>
To bitCopy(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "bitCopy needs two types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

}  // namespace zembra
