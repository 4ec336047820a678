#pragma once

#include "toolkit/Future.h"

#include <QObject>

#include <functional>
#include <utility>

// A list screen's reload of its first page, for a screen opened on top of the list that changes
// what the list shows (a reviewed exceptional invoice). The list's binding registers it for as
// long as the list's route is open, so the screen above reaches the list through this and never
// through the list's controller; the newest registration is the list nearest under it.
class ListFirstPageReload : public QObject {
public:
    explicit ListFirstPageReload(std::function<Future<Done>()> reload, QObject* parent = nullptr)
        : QObject(parent), m_reload(std::move(reload))
    {
    }

    // Completes when the load of the first page has ended.
    Future<Done> reloadFirstPage() const { return m_reload(); }

private:
    std::function<Future<Done>()> m_reload;
};
