#pragma once

#include <QObject>

class ActionTable;
class EngineLink;

// The engine icon at the left of the tool bar: while the engine is attached it steps through its
// eight frames, one for every datagram received, so it moves only while messages arrive; while
// detached it shows the idle engine.
class EngineIcon : public QObject {
    Q_OBJECT

public:
    EngineIcon(EngineLink &link, ActionTable &actions, QObject *parent = nullptr);
    ~EngineIcon() override;

    int ActivityStep() const { return m_activityStep; }
    // The picture the icon shows now: the activity step while attached, else idle.
    int engineImage() const;

    void AdvanceActivity();
    void UpdateEngineIcon();

private:
    EngineLink &m_link;
    ActionTable &m_actions;
    int m_activityStep = 0;
};
