// A scene component that downloads one file into the app's private data folder and then removes itself.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace engine::net {
class HttpTask;
}

namespace OstraLib {

class DataDownload : public engine::Behaviour {
  public:
    using DownloadCallback = std::function<void(const std::any& info)>;

    // Starts the GET at once; the node must be in a scene. When the answer arrives the body is written
    // under saveName (a plain name only, see DataSave), the callback gets info, and the node goes. A
    // download that fails writes nothing and calls nothing, so an older good file stays.
    void StartDownload(const std::string& url, const std::string& saveName, DownloadCallback cb,
                       std::any info = {});

    void OnDestroy() override;
    float IdleSeconds() const override { return kIdleForever; }

  private:
    std::shared_ptr<engine::net::HttpTask> task_;
};

}  // namespace OstraLib
