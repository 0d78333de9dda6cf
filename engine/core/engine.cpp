#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

Engine::Engine(const EngineConfig& config)
    : random(config.seed),
      tweens(random),
      routines(clock),
      screenSize_(config.screenSize),
      store_(config.dataDir.empty() ? SettingsStore::OpenInMemory()
                                    : SettingsStore::Open(config.dataDir / "settings.db")),
      data_(config.dataDir),
      http_(std::make_unique<net::HttpClient>(*this)) {
    // From here on scene_ is never null, which scene() and Frame rely on without checking.
    LoadScene("Empty");
}

Engine::~Engine() {
    http_.reset();  // the workers end before anything they post to goes
    tweens.KillAll();
    routines.StopAll();
    // The scene goes while the tween and routine members still exist, because its onNodeDestroyed
    // hook calls both.
    scene_.reset();
}

Scene& Engine::LoadScene(std::string name) {
    std::vector<std::unique_ptr<Node>> kept;
    if (scene_)
        kept = scene_->TakeKeptNodes();
    // Taken out of the old scene, each kept subtree now has its own parentless top.
    auto isKept = [&kept](const Node* n) {
        while (n->parent())
            n = n->parent();
        return std::any_of(kept.begin(), kept.end(), [n](auto& k) { return k.get() == n; });
    };
    // Runs before the old scene is released, since isKept follows the parent pointers of nodes
    // that may belong to it.
    tweens.KillAll(isKept);
    routines.StopAll(isKept);
    if (inFrame_)
        retired_.push_back(std::move(scene_));
    else
        scene_.reset();
    scene_ = std::make_unique<Scene>(std::move(name), this);
    scene_->onNodeDestroyed.push_back([this](Node* n) {
        tweens.Kill(n);
        routines.StopAll(n);
    });
    scene_->AdoptKeptNodes(std::move(kept));
    return *scene_;
}

void Engine::Post(std::function<void()> fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
    // The callback runs with the mutex held, so it must not call Post or SetWakeUp: the mutex is
    // not recursive and the thread would deadlock.
    if (wake_)
        wake_();
}

void Engine::SetWakeUp(std::function<void()> wake) {
    std::lock_guard lock(postedMutex_);
    wake_ = std::move(wake);
}

void Engine::DrainPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        // Taking the whole queue lets the functions run unlocked. They may call Post themselves,
        // and that work waits for the next frame.
        work.swap(posted_);
    }
    for (auto& fn : work)
        fn();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_)
        return;
    applicationPaused_ = paused;
    scene_->BroadcastApplicationPause(paused);
    // A phone may end an app in the background without a word: the saved games and what the store holds
    // go to their files now, the pause's own changes included.
    if (paused) {
        files_.Finish();
        store_->WaitForWrites();
    }
}

float Engine::IdleSeconds() {
    {
        std::lock_guard lock(postedMutex_);
        if (!posted_.empty())
            return 0;
    }
    if (input.touchCount() > 0 || tweens.activeCount() > 0)
        return 0;
    float idle = scene_->IdleSeconds();
    // Paused, game time stands still: only what runs on unscaled time could come due, and the app's return
    // is an event that wakes the window anyway.
    return applicationPaused_ ? Behaviour::kIdleForever : std::min(idle, routines.SecondsUntilDue());
}

void Engine::Frame(float realDt, int frameSteps) {
    inFrame_ = true;
    clock.Advance(applicationPaused_ ? 0.0f : realDt, applicationPaused_ ? 0 : frameSteps);
    DrainPosted();
    input.BeginFrame();
    if (dispatchInterfaceInput)
        dispatchInterfaceInput(*this);
    scene_->StartPending();
    scene_->UpdateBehaviours();
    tweens.Update(clock.deltaTime(), clock.unscaledDeltaTime());
    routines.Update();
    scene_->FlushDestroyed();
    store_->RetryPendingWrites();
    files_.Deliver();
    inFrame_ = false;
    retired_.clear();
}

}  // namespace engine
