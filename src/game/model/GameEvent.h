#pragma once
// One event of the game's event bus: a list of listeners called in subscription order when the event is
// raised. A listener is identified by (object, handler), so unsubscribing works with a freshly built
// listener of the same pair. Used through the static events of EventManager.

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace velvoria {

template <typename... Args>
class GameEvent {
 public:
  // Adds a member-function listener; the same pair subscribed twice is called twice.
  template <typename T>
  void Subscribe(T* object, void (T::*handler)(Args...)) {
    listeners_.push_back(
        {KeyOf(object, handler), [object, handler](Args... args) { (object->*handler)(args...); }});
  }
  // Adds a free-function listener.
  void Subscribe(void (*handler)(Args...)) { listeners_.push_back({KeyOf(handler), handler}); }

  // Removes the most recent subscription of the pair, if any.
  template <typename T>
  void Unsubscribe(T* object, void (T::*handler)(Args...)) {
    Remove(KeyOf(object, handler));
  }
  void Unsubscribe(void (*handler)(Args...)) { Remove(KeyOf(handler)); }

  // Calls every listener subscribed when the raise starts, in subscription order. Listeners may
  // subscribe or unsubscribe from inside the call; that changes the next raise, not this one.
  void Raise(Args... args) const {
    if (listeners_.empty()) return;
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot) listener.call(args...);
  }

  std::size_t ListenerCount() const { return listeners_.size(); }
  void Clear() { listeners_.clear(); }

 private:
  // Who listens: the object, the handler's bytes and the handler's type, compared as a whole.
  struct Key {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> handler{};

    bool operator==(const Key& other) const {
      return object == other.object && *type == *other.type && handler == other.handler;
    }
  };
  struct Listener {
    Key key;
    std::function<void(Args...)> call;
  };

  template <typename T>
  static Key KeyOf(T* object, void (T::*handler)(Args...)) {
    static_assert(sizeof(handler) <= sizeof(Key::handler), "member-function pointer wider than expected");
    Key key{object, &typeid(handler), {}};
    std::memcpy(key.handler.data(), &handler, sizeof(handler));
    return key;
  }
  static Key KeyOf(void (*handler)(Args...)) {
    Key key{nullptr, &typeid(handler), {}};
    std::memcpy(key.handler.data(), &handler, sizeof(handler));
    return key;
  }

  void Remove(const Key& key) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      if (it->key == key) {
        listeners_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<Listener> listeners_;
};

}  // namespace velvoria
