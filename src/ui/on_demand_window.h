#pragma once

#include "subsystem.h"

#include <functional>

class QWidget;

// A window that lives as long as the main window and is built the first time it is needed: a
// window the user never opens costs the start nothing. Reaching it through `->` or `*` builds
// it; `ifBuilt` only looks, for questions such as "is it showing", whose answer is no while it
// does not exist.
template <typename Window>
class OnDemandWindow {
public:
    using Build = std::function<Window *(QWidget *owner)>;

    // The subsystem's entry for the composition: the place in the fixed order, and how to build.
    StartWindowFactory at(StartWindow place, Build build)
    {
        m_build = std::move(build);
        return {.place = place,
                .adopt = [this](QWidget *owner) { m_owner = owner; },
                .window = [this]() -> QWidget * { return &get(); }};
    }

    Window &get() const
    {
        if (!m_window)
            m_window = m_build(m_owner);
        return *m_window;
    }
    Window *operator->() const { return &get(); }
    Window &operator*() const { return get(); }
    Window *ifBuilt() const { return m_window; }

private:
    Build m_build;
    QWidget *m_owner = nullptr;
    mutable Window *m_window = nullptr;
};
