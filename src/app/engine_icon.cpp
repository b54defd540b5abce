/*
 * Drives the tool bar's engine icon: each datagram the link reports advances the step and shows it
 * through the action table, and the destructor clears the hook so the link stops calling the icon.
 */
#include "engine_icon.h"

#include "action_table.h"
#include "engine_link.h"

namespace {
constexpr int kActivityFrames = 8;
constexpr int kIdleEngineImage = 0;
} // namespace

EngineIcon::EngineIcon(EngineLink &link, ActionTable &actions, QObject *parent)
    : QObject(parent)
    , m_link(link)
    , m_actions(actions)
{
    m_link.setDatagramHook([this] { AdvanceActivity(); });
    UpdateEngineIcon();
}

EngineIcon::~EngineIcon()
{
    m_link.setDatagramHook({});
}

void EngineIcon::AdvanceActivity()
{
    // Starts at 0; the first datagram makes 1, and after 8 the next makes 1 again.
    m_activityStep = m_activityStep >= kActivityFrames ? 1 : m_activityStep + 1;
    UpdateEngineIcon();
}

int EngineIcon::engineImage() const
{
    return m_link.EngineAttached() ? m_activityStep : kIdleEngineImage;
}

void EngineIcon::UpdateEngineIcon()
{
    m_actions.setImageIndex(ActionId::QuorlZolIcon, engineImage());
}
