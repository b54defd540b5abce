#include "engine_icon.h"

#include "action_images.h"
#include "action_table.h"
#include "engine_link.h"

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
    m_activityStep = m_activityStep >= kEngineActivitySteps ? 1 : m_activityStep + 1;
    UpdateEngineIcon();
}

ActionImage EngineIcon::engineImage() const
{
    return m_link.EngineAttached() ? EngineActivityImage(m_activityStep) : ActionImage::EngineIdle;
}

void EngineIcon::UpdateEngineIcon()
{
    m_actions.setImageIndex(ActionId::QuorlZolIcon, engineImage());
}
