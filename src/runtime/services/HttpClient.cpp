/*
 * Turns a download's answer into a picture or an error; a failed transfer returns before the
 * decoder is called.
 */
#include "runtime/services/HttpClient.h"

#include <exception>

namespace zembra {

DecodedPicture decodePictureAnswer(const HttpResponse& answer, const ImageDecoder& decoder) {
    DecodedPicture out;
    out.error = answer.error;
    if (!answer.ok) return out;
    if (decoder) {
        try {
            out.image = decoder(answer.body);
        } catch (const std::exception& e) {
            out.image.reset();
            out.error = std::string("picture decoding failed: ") + e.what();
        }
    }
    if (out.image && !out.image->valid()) out.image.reset();
    // Also covers an empty decoder; an exception's message is kept because only an empty error is
    // filled.
    if (!out.image && out.error.empty()) out.error = "not a picture (" + std::to_string(answer.body.size()) + " bytes)";
    return out;
}

}  // namespace zembra
