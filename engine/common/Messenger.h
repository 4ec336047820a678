#pragma once

#include "velmora_engine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct VelmoraResponseHandle {
    std::uint64_t id = 0;
};

// The messenger behind the C interface, shared by every engine: handlers by channel and the
// messages still waiting for their one answer. How work is deferred to the event loop is the
// engine's: `post` must run the task later on the UI thread, and drop it if the engine is gone.
struct VelmoraMessengerState {
    using Post = std::function<void(std::function<void()>)>;

    explicit VelmoraMessengerState(Post post) : m_post(std::move(post)) {}
    // Whoever still waits gets the empty answer rather than waiting forever.
    ~VelmoraMessengerState();

    bool send(const char* channel, const std::uint8_t* message, std::size_t size, VelmoraBinaryReply reply,
              void* userData);
    void respond(const VelmoraResponseHandle* handle, std::vector<std::uint8_t> bytes);
    void setCallback(const char* channel, VelmoraMessageCallback callback, void* userData);

private:
    struct Handler {
        VelmoraMessageCallback callback = nullptr;
        void* userData = nullptr;
    };
    struct Pending {
        VelmoraBinaryReply reply = nullptr;
        void* userData = nullptr;
        std::unique_ptr<VelmoraResponseHandle> handle;
    };

    void deliver(std::uint64_t id, const std::string& channel, const std::vector<std::uint8_t>& bytes);

    Post m_post;
    std::map<std::string, Handler> m_handlers;
    std::map<std::uint64_t, Pending> m_pending;
    std::uint64_t m_nextId = 1;
};
