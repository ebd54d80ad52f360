#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace kits {

// A completion handed to a kit: a callable that is moved, never copied, and kept within the object
// when it is small (a few pointers and a text, as a page's answer holds), so that a kit can hold
// many waiting completions without a separate allocation each. Larger callables live on the heap.
template <typename Signature, std::size_t Room = 48> class Callback;

template <typename R, typename... Args, std::size_t Room> class Callback<R(Args...), Room> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <
        typename F, typename Fn = std::decay_t<F>,
        typename = std::enable_if_t<!std::is_same_v<Fn, Callback> && std::is_invocable_r_v<R, Fn&, Args...>>>
    Callback(F&& f) {
        if constexpr (fitsWithin<Fn>()) {
            ::new (static_cast<void*>(m_room)) Fn(std::forward<F>(f));
            m_ops = &kInlineOps<Fn>;
        } else {
            ::new (static_cast<void*>(m_room)) Fn*(new Fn(std::forward<F>(f)));
            m_ops = &kHeapOps<Fn>;
        }
    }
    Callback(Callback&& other) noexcept { take(other); }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    ~Callback() { reset(); }

    explicit operator bool() const { return m_ops != nullptr; }
    R operator()(Args... args) const {
        return m_ops->call(const_cast<unsigned char*>(m_room), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void* room, Args&&... args);
        void (*move)(void* from, void* to); // leaves `from` empty
        void (*destroy)(void* room);
    };
    template <typename Fn> static constexpr bool fitsWithin() {
        return sizeof(Fn) <= Room && alignof(Fn) <= alignof(void*) &&
               std::is_nothrow_move_constructible_v<Fn>;
    }
    template <typename Fn>
    static constexpr Ops kInlineOps{
        [](void* room, Args&&... args) -> R {
            return (*static_cast<Fn*>(room))(std::forward<Args>(args)...);
        },
        [](void* from, void* to) {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* room) { static_cast<Fn*>(room)->~Fn(); },
    };
    template <typename Fn>
    static constexpr Ops kHeapOps{
        [](void* room, Args&&... args) -> R {
            return (**static_cast<Fn**>(room))(std::forward<Args>(args)...);
        },
        [](void* from, void* to) { ::new (to) Fn*(*static_cast<Fn**>(from)); },
        [](void* room) { delete *static_cast<Fn**>(room); },
    };

    void take(Callback& other) {
        if (other.m_ops)
            other.m_ops->move(other.m_room, m_room);
        m_ops = std::exchange(other.m_ops, nullptr);
    }
    void reset() {
        if (auto* ops = std::exchange(m_ops, nullptr))
            ops->destroy(m_room);
    }

    alignas(void*) unsigned char m_room[Room];
    const Ops* m_ops{nullptr};
};

} // namespace kits
