// The one-file download into the data folder.
#include "services/data_download.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/scene/node.h"
#include "services/data_save.h"

namespace OstraLib {

void DataDownload::StartDownload(const std::string& url, const std::string& saveName, DownloadCallback cb,
                                 std::any info) {
    engine::Engine* eng = engine();
    if (!eng) {
        engine::LogWarning("--download {} not started: the downloader is not in a scene", saveName);
        return;
    }
    engine::net::HttpRequest request;
    request.url = url;
    // The task is kept in task_ because the answer's handler uses this: OnDestroy needs it to
    // cancel a request still under way.
    task_ = eng->http().Get(std::move(request), [this, eng, saveName, cb = std::move(cb),
                                                 info =
                                                     std::move(info)](const engine::net::HttpResult& result) {
        // The answer is in, so the task is dropped first; an OnDestroy that follows finds nothing
        // to cancel.
        task_.reset();
        engine::Log("--download {} completed!", saveName);
        // The write comes before the test of cb: the file is saved even without a callback, and a
        // callback runs only after a successful write.
        if (!result.ok())
            engine::LogWarning("--download {} failed: {}; nothing is written", saveName, result.Describe());
        else if (DataSave::SaveDataToLocal(eng->data(), saveName, result.body) && cb)
            cb(info);
        // The node goes after success and failure alike, so each download needs its own component.
        node().Destroy();
    });
}

void DataDownload::OnDestroy() {
    // A downloader removed before its answer came must never be called back.
    if (task_)
        task_->Cancel();
}

}  // namespace OstraLib
