// HTTP GET with the answer read as text, and picture download, for the maker's configuration
// endpoint, the push server and the promotional sticker. Completions always arrive later on
// the main thread, never inside the call; a failure comes back as an answer with ok false and
// a readable error, never as an exception.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Image.h"

namespace zembra {

struct HttpResponse {
    bool ok = false;       // transfer completed with a 2xx status
    int status = 0;        // 0 when no answer came (no network, timeout, bad URL)
    std::string body;
    std::string error;     // empty when ok
};

// Turns a picture download's answer into a picture, or an error saying why there is none: a
// failed transfer, a decoder that threw, or bytes that are not a picture. Every client's
// downloadImage goes through it.
using ImageDecoder = std::function<std::shared_ptr<const Image>(const std::string& bytes)>;
struct DecodedPicture {
    std::shared_ptr<const Image> image;
    std::string error;
};
DecodedPicture decodePictureAnswer(const HttpResponse& answer, const ImageDecoder& decoder);

class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual void get(const std::string& url, std::function<void(const HttpResponse&)> done) = 0;
    // The image is null and the error set when the download or the decoding failed.
    virtual void downloadImage(const std::string& url,
                               std::function<void(std::shared_ptr<const Image>, const std::string& error)> done) = 0;
};

}  // namespace zembra
