#pragma once

#include "toolkit/Navigator.h"

#include <QWidget>

#include <memory>

// A route entry from a screen's binding and view classes: the binding object is made once, its
// registration runs each time the route opens, and every build makes a fresh view.
template <class Binding, class View>
toolkit::RouteEntry routePage(const char* name, toolkit::Transition transition = toolkit::Transition::Default)
{
    toolkit::RouteEntry p;
    p.name = QString::fromLatin1(name);
    auto binding = std::make_shared<Binding>();
    p.binding = [binding] { binding->dependencies(); };
    p.page = [] { return new View; };
    p.transition = transition;
    return p;
}

// A route with an empty page and no controller.
inline toolkit::RouteEntry blankRoutePage(const char* name)
{
    toolkit::RouteEntry p;
    p.name = QString::fromLatin1(name);
    p.page = [] { return new QWidget; };
    return p;
}
