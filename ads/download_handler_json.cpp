/*
 * Collects the pieces of an answer and hands them out as text once the transfer is over. The order
 * is length, pieces, CompleteContent, then GetText, which gives nothing of the body before
 * completion.
 */
#include "ads/download_handler_json.h"

#include <algorithm>

#include "engine/core/log.h"

namespace OstraLib {

void DownloadHandlerJson::ReceiveContentLength(uint64_t length) {
    engine::Log("DownloadHandlerJson :: ReceiveContentLength - length {}", length);
    // The smaller value is taken in 64 bits before the cast, so a huge length cannot wrap where
    // size_t is narrower.
    buffer_.reserve(static_cast<size_t>(std::min<uint64_t>(length, maxBody_)));
}

bool DownloadHandlerJson::ReceiveData(std::string_view data) {
    if (data.empty()) {
        engine::Log("DownloadHandlerJson :: ReceiveData - received a null/empty buffer");
        return false;
    }
    engine::Log("DownloadHandlerJson :: ReceiveData - received {} bytes", data.size());
    buffer_.append(data);
    return true;
}

void DownloadHandlerJson::CompleteContent() {
    engine::Log("DownloadHandlerJson :: CompleteContent - DOWNLOAD COMPLETE!");
    text_ = std::move(buffer_);
    // A moved-from string has unspecified contents, so the buffer is emptied explicitly.
    buffer_ = std::string();
}

std::string DownloadHandlerJson::GetData() const {
    engine::LogWarning("Raw data access is not supported for json object");
    return {};
}

}  // namespace OstraLib
