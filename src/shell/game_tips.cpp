// The tooltips of the window's icons and buttons: what a value means and what a button does,
// with its key. The ability icons of the info panel get theirs when they are shown (ShowSkillIcon).
#include "shell/game_window.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/speed_button.h"

#include <QHelpEvent>
#include <QToolTip>

namespace
{

// The six resources in the order of the players' Resources and of the book's prices.
const char* const ResourceNames[ResourceCount] = {
    QT_TRANSLATE_NOOP("TGame", "Sun"),   QT_TRANSLATE_NOOP("TGame", "Fire"),
    QT_TRANSLATE_NOOP("TGame", "Air"),   QT_TRANSLATE_NOOP("TGame", "Water"),
    QT_TRANSLATE_NOOP("TGame", "Earth"), QT_TRANSLATE_NOOP("TGame", "Dark")};

QString Resource(int r)
{
    return TGame::tr(ResourceNames[r]);
}

// The symbol painted in the background to the left of a status value: a strip as tall as the
// value with some room above and below, as wide as a symbol and its gap.
QRect SymbolBeside(const QWidget& value)
{
    constexpr int Width = 30;
    constexpr int Room = 6;
    return {value.x() - Width, value.y() - Room, Width, value.height() + 2 * Room};
}

} // namespace

void TGame::SetStatusToolTips()
{
    for (int p = 0; p < PlayerCount; ++p) {
        const QString who = World ? GameText(World->Players[p].Name) : TGame::tr("player %1").arg(p + 1);
        (p == 0 ? Name0 : Name1)
            ->setToolTip(TGame::tr("%1, the %2 player (rename in Options, O)")
                             .arg(who, p == 0 ? TGame::tr("first") : TGame::tr("second")));
        (p == 0 ? Live0 : Live1)
            ->setToolTip(
                TGame::tr("Castle life of %1: the castle falls at 0, and the game is lost").arg(who));
        for (int r = 0; r < ResourceCount; ++r)
            (p == 0 ? Res0 : Res1)[r]->setToolTip(
                TGame::tr("%1 of %2: the book's prices are paid in it; each turn brings one random resource")
                    .arg(Resource(r), who));
    }
}

void TGame::SetToolTips()
{
    SetStatusToolTips();
    I[1]->setToolTip(TGame::tr("The selected place, monster or corpse"));
    InfoL[1]->setToolTip(TGame::tr("Name of the selected place, monster or corpse"));
    const QString values[4] = {
        TGame::tr("Life: what is left of its full life"),
        TGame::tr("Steps: left this turn, of its steps a turn"), TGame::tr("Power: the damage of one strike"),
        TGame::tr(
            "Range: how far it strikes along a row or column; (n): a line strike that hits every cell up "
            "to n, friend or foe")};
    for (int i = 2; i <= 5; ++i) {
        I[i]->setToolTip(values[i - 2]);
        InfoL[i]->setToolTip(values[i - 2]);
    }
    InfoL[6]->setToolTip(TGame::tr("Whose monster it is"));

    ButtonInfoP->setToolTip(TGame::tr("The place: the ground of the selected cell"));
    ButtonInfoM->setToolTip(TGame::tr("The monster on the selected cell"));
    ButtonInfoC->setToolTip(TGame::tr("The corpses lying on the selected cell"));
    ButtonInfoL->setToolTip(TGame::tr("The corpse before"));
    ButtonInfoR->setToolTip(TGame::tr("The corpse after"));

    ButtonEndTurn->setToolTip(TGame::tr("End turn (E)"));
    ButtonSpells->setToolTip(TGame::tr("Spell book: buy creatures, cast spells (S; S or Esc closes it)"));
    ButtonOptions->setToolTip(TGame::tr("Options: names, style, who plays, games (O; Esc closes)"));
    ButtonExit->setToolTip(TGame::tr("Exit the game (Ctrl+Q)"));

    // The book.
    for (int r = 0; r < ResourceCount; ++r) {
        const QString price = TGame::tr("Price in %1").arg(Resource(r));
        BookRIR[r]->setToolTip(price);
        BookRR[r]->setToolTip(price);
    }
    BookRI[1]->setToolTip(TGame::tr("The creature"));
    const QString bookValues[4] = {TGame::tr("Life"), TGame::tr("Steps a turn"),
                                   TGame::tr("Power: the damage of one strike"),
                                   TGame::tr("Range; (n): a line strike that hits every cell up to n")};
    for (int i = 2; i <= 5; ++i) {
        BookRI[i]->setToolTip(bookValues[i - 2]);
        BookR[i]->setToolTip(bookValues[i - 2]);
    }
    BookRN->setToolTip(TGame::tr("The line chosen"));
    BookBL->setToolTip(TGame::tr("Page back"));
    BookBR->setToolTip(TGame::tr("Page forward"));
    BookBS->setToolTip(TGame::tr("The spells"));
    BookBC->setToolTip(TGame::tr("The creatures"));
    for (LabelControl* line : BookLN)
        line->setToolTip(TGame::tr("Click to read; double click a creature in the bright colour to buy it"));

    // The status symbols are painted in the background, left of their values.
    BackGround->installEventFilter(this);
}

bool TGame::eventFilter(QObject* watched, QEvent* event)
{
    // The book, the options panel or the computer's notice showing or hiding: the cell box follows.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        RefreshCellBox();
    if (watched != BackGround || event->type() != QEvent::ToolTip)
        return QWidget::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QPoint at = BackGround->mapTo(this, help->pos());
    std::vector<LabelControl*> values{Live0, Live1};
    for (int r = 0; r < ResourceCount; ++r) {
        values.push_back(Res0[r]);
        values.push_back(Res1[r]);
    }
    for (LabelControl* value : values) {
        const QRect symbol = SymbolBeside(*value);
        if (value->isVisible() && symbol.contains(at)) {
            QToolTip::showText(help->globalPos(), value->toolTip(), BackGround,
                               QRect(BackGround->mapFrom(this, symbol.topLeft()), symbol.size()));
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}
