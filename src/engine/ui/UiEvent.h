#pragma once
// A list of handlers that an interface object calls when something happens to it: a button's clicks, a
// slider's new value, a window's arrival. Game code adds handlers and keeps the id to remove them;
// raising calls them in the order they were added, over a copy, so a handler may add or remove
// handlers (its own included) while it runs.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace velvoria::engine {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Adds a handler; returns its id (never 0). An empty handler is not added and yields 0.
  int Add(Handler handler) {
    if (!handler) return 0;
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  std::size_t Count() const { return handlers_.size(); }

  void Invoke(Args... args) const {
    const auto handlers = handlers_;
    for (const auto& [id, handler] : handlers) handler(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace velvoria::engine
