// Feeds arbitrary text to the lot-code reader. Any crash, sanitizer report or hang is a bug; so
// is a lot it accepts that cannot be written back as a code, or whose code reads back as another
// lot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lots/LotCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zembra::LotCode;
    const LotCode::Decoded decoded = LotCode::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded.lot) {
        if (decoded.error.empty()) std::abort();
        return 0;
    }
    const LotCode::Encoded encoded = LotCode::encode(*decoded.lot);
    if (encoded.code.empty()) std::abort();
    const LotCode::Decoded again = LotCode::decode(encoded.code);
    if (!again.lot || !(*again.lot == *decoded.lot)) std::abort();
    return 0;
}
