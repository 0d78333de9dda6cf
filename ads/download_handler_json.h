// The receiver of the configuration service's answers: collects the body and decodes it as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace OstraLib {

// Fed by the web layer's worker while the answer arrives, read on the main thread after it is delivered.
class DownloadHandlerJson {
  public:
    explicit DownloadHandlerJson(size_t maxBody) : maxBody_(maxBody) {}

    // The announced length reserves room, never more than the body cap, whatever the server claims.
    void ReceiveContentLength(uint64_t length);
    // False for an empty piece, which is refused.
    bool ReceiveData(std::string_view data);
    void CompleteContent();
    const std::string& GetText() const { return text_; }
    // This receiver hands out text only; the raw bytes are refused (empty).
    std::string GetData() const;

  private:
    size_t maxBody_;
    std::string buffer_;
    std::string text_;
};

}  // namespace OstraLib
