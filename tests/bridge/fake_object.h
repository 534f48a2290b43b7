#pragma once
// A late-bound object for tests: methods are lambdas by name, and every
// lookup and call is recorded.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bridge/dispatch.h"

namespace kethra::bridge::testing {

class FakeObject : public Dispatch {
 public:
  using Method = std::function<bool(std::span<Arg> args, ResultKind want, Reply& reply)>;

  struct Call {
    std::string name;
    std::vector<Arg> args;  // as handed over, before the method ran
  };

  void on(const std::string& name, Method method) {
    ids_.emplace(name, static_cast<std::int32_t>(methods_.size()) + 1);
    names_.push_back(name);
    methods_.push_back(std::move(method));
  }
  // A method that answers a number (or a text) and changes nothing else.
  void answer_number(const std::string& name, double value) {
    on(name, [value](std::span<Arg>, ResultKind, Reply& reply) {
      reply.number = value;
      return true;
    });
  }
  void answer_text(const std::string& name, std::string value) {
    on(name, [value](std::span<Arg>, ResultKind, Reply& reply) {
      reply.text = value;
      return true;
    });
  }

  bool get_id(std::string_view name, std::int32_t& id) override {
    ++lookups;
    const auto found = ids_.find(std::string(name));
    if (found == ids_.end()) return false;
    id = found->second;
    return true;
  }

  bool invoke(std::int32_t id, std::span<Arg> args, ResultKind want, Reply& reply) override {
    const auto index = static_cast<std::size_t>(id) - 1;
    calls.push_back({names_.at(index), std::vector<Arg>(args.begin(), args.end())});
    return methods_.at(index)(args, want, reply);
  }

  int lookups = 0;
  std::vector<Call> calls;

 private:
  std::map<std::string, std::int32_t> ids_;
  std::vector<std::string> names_;
  std::vector<Method> methods_;
};

}  // namespace kethra::bridge::testing
