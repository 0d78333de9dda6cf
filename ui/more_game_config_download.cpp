// The more-games list download.
#include "ui/more_game_config_download.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "services/data_save.h"
#include "ui/more_game_info.h"

void MoreGameConfigDownload::StartDownload(engine::Engine& eng, const std::string& url,
                                           const std::string& saveName, std::function<void()> cb) {
    engine::net::HttpRequest request;
    request.url = url;
    request.maxBody = kMaxMoreGameListBytes;
    request.timeout = timeout;
    // The callback keeps its own copies of saveName and cb, but only a pointer to the engine,
    // which must outlive the request.
    engine::Engine* e = &eng;
    eng.http().Get(std::move(request),
                   [e, saveName, cb = std::move(cb)](const engine::net::HttpResult& result) {
                       // Logged before the result is looked at, so "completed" means the exchange
                       // ended, not that it succeeded.
                       engine::Log("--download {} completed!", saveName);
                       if (!result.ok()) {
                           engine::LogWarning("--{} is not downloaded: {}", saveName, result.Describe());
                           return;
                       }
                       if (result.body.empty())
                           return;
                       // Parsed only as a check: the raw body is what gets saved, so keys the
                       // parser ignores stay in the file.
                       MoreGameList list = ParseMoreGameList(result.body);
                       if (!list.error.empty()) {
                           engine::LogWarning("--{} is not kept: {}", saveName, list.error);
                           return;
                       }
                       // An empty cb is allowed and the list is still saved; a failed save skips
                       // cb.
                       if (OstraLib::DataSave::SaveJsonToLocal(e->data(), saveName, result.body) && cb)
                           cb();
                   });
}
