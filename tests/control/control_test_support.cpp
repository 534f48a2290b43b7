#include "control_test_support.h"

#include <algorithm>
#include <thread>

#include "control/modes.h"
#include "platform/files.h"
#include "play/primitives.h"

namespace kethra::control::testing {

OpenedAssistant::OpenedAssistant() : program(std::make_unique<Program>()) {
  window().open(ui::Presentation::Headless);
  window().activate();
  context().init_thread.join();
  window().process_pending();
}

OpenedAssistant::~OpenedAssistant() {
  if (window().is_open()) window().close();
  program.reset();
}

bool OpenedAssistant::pump_until(const std::function<bool()>& done, int real_ms) {
  for (int waited = 0; waited <= real_ms; ++waited) {
    window().process_pending();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

std::string file_text(const std::string& path) { return platform::read_file(path).value_or(""); }

int occurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

namespace {

RecordedSteps* g_recorder = nullptr;

void record(flows::FlowContext& flow, const std::string& name) {
  if (g_recorder == nullptr) return;
  g_recorder->note(name);
  play::DelayPumping(flow.session, g_recorder->wait_ms());
}

template <std::size_t Row>
void recorded_round(flows::FlowContext& flow) {
  record(flow, mode_table()[Row].radio_button);
}

void recorded_login(flows::FlowContext& flow) { record(flow, "登陆"); }
void recorded_city_tasks(flows::FlowContext& flow) { record(flow, "日常任务"); }

constexpr void (*kRecordedRounds[])(flows::FlowContext&) = {recorded_round<0>, recorded_round<1>, recorded_round<2>,
                                                           recorded_round<3>, recorded_round<4>};

}  // namespace

RecordedSteps::RecordedSteps(int wait_ms) : wait_ms_(wait_ms) {
  std::size_t row = 0;
  for (ModeRow& mode : mode_table()) {
    saved_rounds_.push_back(mode.round);
    mode.round = kRecordedRounds[row++];
  }
  saved_login_ = run_steps().login;
  saved_city_ = run_steps().city_tasks;
  run_steps() = {recorded_login, recorded_city_tasks};
  g_recorder = this;
}

RecordedSteps::~RecordedSteps() {
  g_recorder = nullptr;
  std::size_t row = 0;
  for (ModeRow& mode : mode_table()) mode.round = saved_rounds_[row++];
  run_steps() = {saved_login_, saved_city_};
}

std::vector<std::string> RecordedSteps::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

int RecordedSteps::count(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), name));
}

void RecordedSteps::note(const std::string& name) {
  std::lock_guard lock(mutex_);
  calls_.push_back(name);
}

}  // namespace kethra::control::testing
