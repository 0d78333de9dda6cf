// A fixed list of animated GIFs loaded into one interface image, one of them playing at a time.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/scene/ui.h"
#include "services/gif_image.h"

namespace OstraLib {

// Kept across scene loads; a later copy removes itself at creation.
class GifPlayManager : public engine::Behaviour {
  public:
    static inline GifPlayManager* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // Makes one player per name under this node, each loading its file into rawImage.
    void Start() override;

    // A player chosen at random becomes current and plays.
    void Play();
    void Stop();
    void NextGif();
    void PreGif();

    engine::Prefab gifTemplate;  // a node holding a GifImage
    engine::Image* rawImage = nullptr;
    std::vector<std::string> gifNameArr;
    std::vector<GifImage*> gifList;
    int currGifIndex = -1;

  private:
    void PlayAt(int index);
};

}  // namespace OstraLib
