/*
 * Writes each player's castle life and resources into labels found by object name, and switches
 * the window's buttons and board layers between usable and held; any control the window lacks is
 * skipped.
 */
#include "view/player_status.h"

#include "toolkit/label_control.h"

#include <QString>
#include <QWidget>

#include <algorithm>

namespace
{

void SetNumber(QWidget& window, const QString& name, int value)
{
    // A label that is absent or is not a LabelControl is skipped.
    if (auto* label = window.findChild<LabelControl*>(name))
        label->setCaption(QString::number(value));
}

} // namespace

void ShowPlayerStatus(const WorldType& world, QWidget& window)
{
    for (int player = 0; player < PlayerCount; ++player) {
        const PlayerType& status = world.Players[player];
        // A fallen castle shows 0, however far below the last strike took it.
        SetNumber(window, QStringLiteral("Live%1").arg(player), std::max(status.Life, 0));
        for (int resource = 0; resource < ResourceCount; ++resource)
            SetNumber(window, QStringLiteral("Res%1%2").arg(player).arg(resource),
                      status.Resources[resource]);
    }
}

void EnableControls(QWidget& window, bool on)
{
    static const char* const buttons[] = {"ButtonInfoP",  "ButtonInfoM",   "ButtonInfoC",
                                          "ButtonInfoL",  "ButtonInfoR",   "ButtonEndTurn",
                                          "ButtonSpells", "ButtonOptions", "ButtonExit"};
    static const char* const layers[] = {"Layer_Select", "Layer_ZoneA", "Layer_ZoneK"};
    // Buttons change only their enabled state; the three layers only their visibility.
    for (const char* name : buttons)
        if (auto* button = window.findChild<QWidget*>(QString::fromLatin1(name)))
            button->setEnabled(on);
    for (const char* name : layers)
        if (auto* layer = window.findChild<QWidget*>(QString::fromLatin1(name)))
            layer->setVisible(on);
}
