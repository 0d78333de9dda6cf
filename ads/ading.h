// The process-wide ad-showing lock: set while an ad is on screen, released 0.5 s after it closes.
#pragma once

namespace OstraLib {

class Ading {
  public:
    static constexpr float kUnlockDelay = 0.5f;

    static Ading& instance();

    void Lock();
    // Clears the lock on the first frame more than 0.5 s of unscaled time later, whatever happens meanwhile.
    void Unlock();
    void DelayUnlock();
    bool ading() const { return ading_; }

  private:
    bool ading_ = false;
};

}  // namespace OstraLib
