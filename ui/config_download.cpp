// The more-games list's rows and their icons.
#include "ui/config_download.h"

#include <memory>

#include "ads/link_settings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/url_policy.h"
#include "engine/store/data_folder.h"
#include "services/common.h"
#include "services/data_save.h"
#include "services/plain_file_name.h"
#include "ui/more_game_data_source.h"
#include "ui/more_game_info.h"

namespace {

using OstraLib::DataSave;

// The icon as a picture, or null (logged) when it is not one within the limits.
std::shared_ptr<const engine::Texture2D> IconPicture(engine::Engine& eng, const std::string& name,
                                                     const std::string& bytes) {
    // Remains the logged reason when the size is within the limit but the engine has no
    // decodeImage set, since neither branch below runs then.
    std::string error = "no picture decoder";
    std::shared_ptr<const engine::Texture2D> picture;
    // The size is tested before decoding, so an oversized body never reaches the decoder. The
    // comparison is strict: exactly 1,048,576 bytes still passes, one more is refused.
    if (bytes.size() > ConfigDownload::kMaxIconBytes)
        error = "more than 1 MiB";
    else if (eng.decodeImage)
        picture = eng.decodeImage(bytes, ConfigDownload::kMaxIconSide, error);
    if (!picture)
        engine::LogWarning("--icon {} is not kept: {}", name, error);
    return picture;
}

engine::DataFolder IconFolder(engine::Engine& eng) {
    // An empty root stays empty. Joining it would give the relative path "icons", which would
    // point into whatever the working directory is.
    const std::filesystem::path& root = eng.data().root();
    return engine::DataFolder(root.empty() ? root : root / ConfigDownload::kIconFolder);
}

// From the icon folder (MoreGameImageLoader).
void LoadLocalIcon(engine::Engine& eng, MoreGameCellInfo cell, const std::string& name) {
    // The row is added only when the file both reads and decodes; otherwise the reason is logged
    // and the entry gets no row in this run, without a download being tried.
    engine::FileText file = IconFolder(eng).Read(name, ConfigDownload::kMaxIconBytes);
    if (!file.ok()) {
        engine::LogWarning("--icon {} is not read: {}", name, file.reason);
        return;
    }
    cell.tex = IconPicture(eng, name, file.text);
    if (cell.tex)
        MoreGameDataSource::instance().AddMoreGameCell(std::move(cell));
}

// From the icon server (MoreGameImageDownload): kept in the data folder only when it is a picture.
void DownloadIcon(engine::Engine& eng, MoreGameCellInfo cell, const std::string& name) {
    if (ConfigDownload::icoUrl().empty()) {
        engine::LogWarning("--icon {}: no icon server is set", name);
        return;
    }
    engine::net::HttpRequest request;
    // The two parts are joined without a separator, so the icon address has to end in a slash. The
    // name is escaped to stay a single path segment.
    request.url = ConfigDownload::icoUrl() + engine::net::EscapePathSegment(name);
    request.maxBody = ConfigDownload::kMaxIconBytes;
    request.timeout = ConfigDownload::iconTimeout;
    // The callback owns the cell and a copy of the name, because the name passed in refers to an
    // entry of a list that is local to MoreGameConfigCheck. The engine is held by a bare pointer
    // and must still exist when the reply is handled. The lambda is mutable so that the cell can
    // take its picture and be moved out.
    engine::Engine* e = &eng;
    eng.http().Get(std::move(request),
                   [e, cell = std::move(cell), name](const engine::net::HttpResult& result) mutable {
                       engine::Log("--download {} completed!", name);
                       if (!result.ok()) {
                           engine::LogWarning("--icon {} is not downloaded: {}", name, result.Describe());
                           return;
                       }
                       // Decoding comes before saving: a file that is no picture would be found by
                       // the next run's existence check and sent to LoadLocalIcon instead of being
                       // downloaded again.
                       cell.tex = IconPicture(*e, name, result.body);
                       if (!cell.tex)
                           return;
                       // The bytes are stored as received, not the decoded picture, so a later
                       // LoadLocalIcon decodes them under the same limits.
                       DataSave::SaveDataToLocal(IconFolder(*e), name, result.body);
                       MoreGameDataSource::instance().AddMoreGameCell(std::move(cell));
                   });
}

}  // namespace

const std::string& ConfigDownload::icoUrl() {
    return OstraLib::Links().moreGamesIcons;
}

void ConfigDownload::MoreGameConfigCheck(engine::Engine& eng) {
    if (isDone)
        return;
    engine::FileText text = eng.data().Read(configFileName, engine::kJsonSettingLimit);
    // Returning before isDone is set leaves a later call free to look again, for a list that
    // arrives in the data folder during the run.
    if (text.problem == engine::ReadProblem::Absent)
        return;
    // Set ahead of the checks below, so a list that is unreadable or does not parse is logged once
    // and not tried again in this run.
    isDone = true;
    if (!text.ok()) {
        engine::LogWarning("--{} is not read: {}", configFileName, text.reason);
        return;
    }
    MoreGameList list = ParseMoreGameList(text.text);
    if (!list.error.empty()) {
        engine::LogWarning("--{}: {}", configFileName, list.error);
        return;
    }
    bool chinese = OstraLib::Common::isChineseLanguge() == 1;
    for (const MoreGameInfo& info : list.items) {
        // The name becomes both a path in the icon folder and a part of the address, so it is
        // checked before either use. A bad name drops its own entry and the loop goes on.
        if (!OstraLib::IsPlainFileName(info.imgcn)) {
            engine::LogWarning("--more game {}: the icon name \"{}\" is not a plain file name; skipped",
                               info.appid, info.imgcn);
            continue;
        }
        MoreGameCellInfo cell{chinese ? info.titlecn : info.titleen,
                              chinese ? info.subtitlecn : info.subtitleen, info.appid, nullptr};
        // Local icons add their rows within this loop, downloaded ones when their reply is
        // handled, so the rows need not follow the order of the list.
        if (DataSave::IsFileExists(IconFolder(eng), info.imgcn)) {
            engine::Log("{} exist local", info.imgcn);
            LoadLocalIcon(eng, std::move(cell), info.imgcn);
        } else {
            engine::Log("{} not exist local", info.imgcn);
            DownloadIcon(eng, std::move(cell), info.imgcn);
        }
    }
}
