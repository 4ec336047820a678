/*
 * Carries byte messages from a sender to the handler of a named channel and brings one answer
 * back. send files a pending entry under a fresh id and posts deliver, which passes the message
 * and its response handle to the handler; respond takes the entry out and posts the reply
 * callback. Both hops go through m_post, so neither callback runs inside the call that led to it.
 * Only the destructor calls replies directly.
 */
#include "Messenger.h"

VelmoraMessengerState::~VelmoraMessengerState()
{
    // The entries leave m_pending first, so a reply callback that reaches back into this object
    // cannot disturb the loop.
    auto left = std::move(m_pending);
    m_pending.clear();
    for (auto& [id, entry] : left) {
        if (entry.reply)
            entry.reply(nullptr, 0, entry.userData);
    }
}

bool VelmoraMessengerState::send(const char* channel, const std::uint8_t* message, std::size_t size,
                                 VelmoraBinaryReply reply, void* userData)
{
    if (!channel || (!message && size))
        return false;
    const std::uint64_t id = m_nextId++;
    auto& entry = m_pending[id];
    entry.reply = reply;
    entry.userData = userData;
    entry.handle = std::make_unique<VelmoraResponseHandle>(VelmoraResponseHandle {id});
    // The task owns copies of the name and bytes, since it runs after send has returned to the
    // caller.
    m_post([this, id, name = std::string(channel), bytes = std::vector<std::uint8_t>(message, message + size)] {
        deliver(id, name, bytes);
    });
    return true;
}

void VelmoraMessengerState::deliver(std::uint64_t id, const std::string& channel, const std::vector<std::uint8_t>& bytes)
{
    auto entry = m_pending.find(id);
    if (entry == m_pending.end())
        return;
    // Looked up now rather than in send, so a handler installed between sending and delivery still
    // gets the message.
    auto handler = m_handlers.find(channel);
    if (handler == m_handlers.end()) {
        respond(entry->second.handle.get(), {});
        return;
    }
    const VelmoraMessage message {sizeof(VelmoraMessage), channel.c_str(), bytes.data(), bytes.size(),
                                  entry->second.handle.get()};
    handler->second.callback(this, &message, handler->second.userData);
}

void VelmoraMessengerState::respond(const VelmoraResponseHandle* handle, std::vector<std::uint8_t> bytes)
{
    if (!handle)
        return;
    auto entry = m_pending.find(handle->id);
    // A second answer to the same message, or an answer to a message never sent, is ignored.
    if (entry == m_pending.end() || entry->second.handle.get() != handle)
        return;
    // std::function needs a copyable task and Pending holds a unique_ptr, so the entry moves into
    // a shared_ptr the lambda can copy.
    auto done = std::make_shared<Pending>(std::move(entry->second));
    m_pending.erase(entry);
    if (!done->reply)
        return;
    m_post([done, bytes = std::move(bytes)] {
        done->reply(bytes.empty() ? nullptr : bytes.data(), bytes.size(), done->userData);
    });
}

void VelmoraMessengerState::setCallback(const char* channel, VelmoraMessageCallback callback, void* userData)
{
    if (!channel)
        return;
    if (callback)
        m_handlers[channel] = {callback, userData};
    else
        m_handlers.erase(channel);
}

extern "C" {

bool velmora_messenger_send(VelmoraMessengerRef messenger, const char* channel, const std::uint8_t* message,
                            size_t size, VelmoraBinaryReply reply, void* userData)
{
    return messenger && messenger->send(channel, message, size, reply, userData);
}

void velmora_messenger_send_response(VelmoraMessengerRef messenger, const VelmoraResponseHandle* handle,
                                     const std::uint8_t* data, size_t size)
{
    if (messenger && (data || !size))
        messenger->respond(handle, std::vector<std::uint8_t>(data, data + size));
}

void velmora_messenger_set_callback(VelmoraMessengerRef messenger, const char* channel, VelmoraMessageCallback callback,
                                    void* userData)
{
    if (messenger)
        messenger->setCallback(channel, callback, userData);
}

}  // extern "C"
