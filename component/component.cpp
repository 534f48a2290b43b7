#include "component/component.h"

#include <atomic>

#include "component/native_path.h"

namespace kethra::component {
namespace {
std::atomic<int> g_next_id{1};
std::atomic<int> g_live{0};
}  // namespace

Component::Component()
    : templates_([](std::string_view gbk_path) { return native_path(std::string(gbk_path)); }),
      id_(g_next_id++) {
  ++g_live;
}

Component::~Component() { --g_live; }

int Component::live_count() { return g_live.load(); }

void Component::bind(Binding binding) { binding_ = std::move(binding); }
void Component::unbind() { binding_.reset(); }

Display* Component::display() {
  if (!binding_ || !binding_->display) {
    fail(Error::NotBound);
    return nullptr;
  }
  if (!binding_->display->alive()) {
    fail(Error::WindowGone);
    return nullptr;
  }
  return binding_->display.get();
}

Input* Component::input() {
  if (!binding_ || !binding_->input) {
    fail(Error::NotBound);
    return nullptr;
  }
  if (!binding_->input->alive()) {
    fail(Error::WindowGone);
    return nullptr;
  }
  return binding_->input.get();
}

std::optional<Component::Grab> Component::grab(imaging::Rect area) {
  Display* screen = display();
  if (screen == nullptr) return std::nullopt;
  imaging::Rect clamped = imaging::clamp_region(area, screen->client_width(), screen->client_height());
  if (clamped.empty()) {
    fail(Error::NothingToRead);
    return std::nullopt;
  }
  Grab grab;
  if (!screen->capture(clamped, grab.pixels) || grab.pixels.empty()) {
    fail(screen->alive() ? Error::NothingToRead : Error::WindowGone);
    return std::nullopt;
  }
  grab.left = clamped.left;
  grab.top = clamped.top;
  return grab;
}

std::string Component::resolve(const std::string& path) const { return resolve_path(base_path, path); }

}  // namespace kethra::component
