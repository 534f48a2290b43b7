// Where flows and battle write their action-log lines. The window adapter
// appends them to the action log control; tests keep them in memory.
#pragma once

#include <mutex>
#include <string>

namespace kethra::play {

class ActionLog {
 public:
  virtual ~ActionLog() = default;
  // Appends GBK text at the end of the log; lines end with "\r\n".
  virtual void append(std::string gbk_text) = 0;
};

// An action log that keeps everything appended (tests, headless runs).
class MemoryActionLog final : public ActionLog {
 public:
  void append(std::string gbk_text) override {
    std::lock_guard lock(mutex_);
    text_ += gbk_text;
  }
  std::string text() const {
    std::lock_guard lock(mutex_);
    return text_;
  }

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

}  // namespace kethra::play
