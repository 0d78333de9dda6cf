// The game's door to the cloud save: int values by name, forwarded to the manager.
#pragma once

#include <string_view>

#include "services/gpg_cloud_save_manager.h"

namespace OstraLib {

class CloudSaveBridge {
  public:
    static CloudSaveBridge& instance() {
        static CloudSaveBridge bridge;
        return bridge;
    }
    void SetInt(std::string_view key, int value) {
        GPGCloudSaveManager::instance().SetCloudSaveInt(key, value);
    }
    void GetInt(std::string_view key, const CloudLoadedCallBack<int>& callback) {
        GPGCloudSaveManager::instance().GetCloudSaveInt(key, callback);
    }
};

}  // namespace OstraLib
