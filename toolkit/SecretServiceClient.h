#pragma once

// The desktop's Secret Service client (libsecret, with GIO and D-Bus under it), opened the first
// time a feature asks for it rather than with the program: most runs never reach the keyring
// before the first window is up. Header-only, so the secure store and the secure storage plug-in
// share it without either linking the other. Its users include it with Qt's `signals` undefined,
// since GLib's headers use that word.
#include <libsecret/secret.h>

#include <dlfcn.h>

#include <type_traits>

namespace toolkit {

struct SecretServiceClient {
    decltype(&secret_password_search_sync) search = nullptr;
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_clear_sync) clear = nullptr;
    decltype(&secret_password_free) freeText = nullptr;
    decltype(&secret_service_disconnect) disconnect = nullptr;
    decltype(&g_list_free_full) freeList = nullptr;
    decltype(&g_error_free) freeError = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_cancellable_new) cancellableNew = nullptr;
    decltype(&g_cancellable_cancel) cancel = nullptr;
    decltype(&g_dbus_error_quark) dbusErrors = nullptr;
};

// The client, or null when the library or one of its functions is missing (the feature then
// reports itself unavailable). Once opened, the library stays open for the run.
inline const SecretServiceClient* secretServiceClient()
{
    static const SecretServiceClient* const loaded = []() -> const SecretServiceClient* {
        void* library = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        const auto resolve = [library](auto*& function, const char* symbol) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, symbol));
            return function != nullptr;
        };
        static SecretServiceClient c;
        if (resolve(c.search, "secret_password_search_sync") && resolve(c.lookup, "secret_password_lookup_sync")
            && resolve(c.store, "secret_password_store_sync") && resolve(c.clear, "secret_password_clear_sync")
            && resolve(c.freeText, "secret_password_free") && resolve(c.disconnect, "secret_service_disconnect")
            && resolve(c.freeList, "g_list_free_full") && resolve(c.freeError, "g_error_free")
            && resolve(c.objectUnref, "g_object_unref") && resolve(c.cancellableNew, "g_cancellable_new")
            && resolve(c.cancel, "g_cancellable_cancel") && resolve(c.dbusErrors, "g_dbus_error_quark"))
            return &c;
        return nullptr;
    }();
    return loaded;
}

}  // namespace toolkit
