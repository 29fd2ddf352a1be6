// The window's words in the player's language: every fixed text set again at each change of
// language, the turn log worded from its entries, the end of the game, the language row of the
// options panel, and the panel's look.
#include "data/data_error.h"
#include "data/game_path.h"
#include "game/spell_text.h"
#include "shell/game_window.h"
#include "toolkit/game_text.h"
#include "toolkit/label_control.h"
#include "toolkit/language.h"
#include "toolkit/speed_button.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <algorithm>

namespace
{

// The colours of the book and the notices: parchment, dark ink, a brown frame.
const QString PanelSheet = QStringLiteral(
    "QGroupBox#OptionsPanel { background: rgb(250, 240, 205); border: 2px solid rgb(110, 80, 40);"
    " border-radius: 8px; margin-top: 14px; font-family: 'Century Gothic'; font-size: 16px;"
    " font-weight: bold; color: rgb(40, 30, 20); }"
    "QGroupBox#OptionsPanel::title { subcontrol-origin: margin; subcontrol-position: top center;"
    " padding: 0 10px; background: rgb(250, 240, 205); border: 2px solid rgb(110, 80, 40);"
    " border-radius: 6px; }"
    "QGroupBox#OptionsPanel QLabel { color: rgb(40, 30, 20); font-family: 'Century Gothic';"
    " font-size: 14px; }"
    "QGroupBox#OptionsPanel QLineEdit, QGroupBox#OptionsPanel QComboBox { font-family: 'Century Gothic';"
    " font-size: 14px; color: rgb(40, 30, 20); border: 1px solid rgb(110, 80, 40); border-radius: 3px;"
    " padding: 1px 4px; }"
    "QGroupBox#OptionsPanel QPushButton { font-family: 'Century Gothic'; font-size: 16px; font-weight: bold;"
    " color: rgb(250, 240, 205); border: 2px solid rgb(70, 45, 20); border-radius: 6px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(196, 130, 70), stop:1 rgb(120, 70, "
    "30)); }"
    "QGroupBox#OptionsPanel QPushButton:hover { border-color: rgb(230, 190, 80); }"
    "QGroupBox#OptionsPanel QPushButton:pressed { background: rgb(110, 65, 28); }"
    "QGroupBox#OptionsPanel QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid rgb(110, 80, "
    "40);"
    " border-radius: 2px; background: rgb(255, 250, 235); }"
    "QGroupBox#OptionsPanel QCheckBox::indicator:checked { background: rgb(150, 90, 40); }");

// Where the rows begin and how far they stand from the panel's sides and bottom (design pixels).
constexpr int RowsTop = 330;
constexpr int RowsSide = 38;
constexpr int RowsBottom = 14;

std::string TranslatedWords(const char* context, const char* text, int n)
{
    return QCoreApplication::translate(context, text, nullptr, n).toStdString();
}

} // namespace

void TGame::DressOptionsPanel()
{
    connect(OptLanguage, &QComboBox::activated, this, [this](int index) {
        const QString code = OptLanguage->itemData(index).toString();
        Language::SetSetting(code);
        Language::Apply(
            code.isEmpty() ? Language::Choose(QString(), QString(), QLocale::system().uiLanguages()) : code);
    });
    // The spells' words come from the game's rules, which speak through this window's translation.
    SetGameWordsHook(&TranslatedWords);
}

void TGame::ReadyOptionsPanel()
{
    if (OptionsPanelReady)
        return;
    OptionsPanelReady = true;
    OptionsPanel->setStyleSheet(PanelSheet);
    OptionsPanel->setAttribute(Qt::WA_StyledBackground);
    LayOutOptionRows();
}

QLabel* TGame::AddOptionRow(const char* labelName, QWidget* field)
{
    auto* label = new QLabel(OptRowsArea);
    label->setObjectName(QString::fromLatin1(labelName));
    field->setParent(OptRowsArea);
    OptRows->addRow(label, field);
    LayOutOptionRows();
    return label;
}

void TGame::LayOutOptionRows()
{
    if (!OptionsPanelReady)
        return;
    const int width = OptionsPanel->width() - 2 * RowsSide;
    OptRows->activate();
    const int height =
        OptRows->hasHeightForWidth() ? OptRows->heightForWidth(width) : OptRowsArea->sizeHint().height();
    OptRowsArea->setGeometry(RowsSide, RowsTop, width, height);
    const int needed = RowsTop + height + RowsBottom;
    if (OptionsPanel->height() < needed)
        OptionsPanel->resize(OptionsPanel->width(), needed);
}

void TGame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && OptionsPanel)
        Retranslate();
    QWidget::changeEvent(event);
}

void TGame::Retranslate()
{
    WrittenLog.clear(); // the log's lines are written again in the new language
    if (World)
        ShowBattleLog();
    OptionsPanel->setTitle(tr("Options"));
    OptStr[1]->setCaption(tr("Player 1"));
    OptStr[2]->setCaption(tr("Player 2"));
    OptStr[3]->setCaption(tr("Non stop!!!"));
    OptStr[4]->setCaption(tr("Non stop attack!!!"));
    OptStr[5]->setCaption(tr("Style"));
    OptPlays->setCaption(tr("Plays"));
    OptAccept->setText(tr("Accept"));
    Button1->setText(tr("Style"));
    ButtonNewGame->setText(tr("New game…"));
    ButtonSave->setText(tr("Save…"));
    ButtonLoad->setText(tr("Load…"));
    ButtonNewGame->setToolTip(tr("A new game (Ctrl+N)"));
    ButtonSave->setToolTip(tr("Save the game in a file (Ctrl+S)"));
    ButtonLoad->setToolTip(tr("Load a saved game or an autosave (Ctrl+O)"));
    NewGameAction->setText(tr("New game"));
    SaveAction->setText(tr("Save"));
    LoadAction->setText(tr("Load"));
    QuitAction->setText(tr("Quit"));
    ListPanel->setPlaceholderText(tr("Last turns"));

    // Who plays each side and the language: the same rows, their words again.
    const QStringList seats = SeatNames();
    for (QComboBox* seat : {OptSeat1, OptSeat2})
        for (int i = 0; i < seat->count() && i < seats.size(); ++i)
            seat->setItemText(i, seats[i]);
    OptLanguage->blockSignals(true);
    OptLanguage->clear();
    OptLanguage->addItem(tr("The system's"), QString());
    for (const QString& code : Language::Codes())
        OptLanguage->addItem(Language::NativeName(code), code);
    OptLanguage->setCurrentIndex(std::max(0, OptLanguage->findData(Language::Setting())));
    OptLanguage->blockSignals(false);
    if (auto* label = qobject_cast<QLabel*>(OptRows->labelForField(OptLanguage)))
        label->setText(tr("Language"));
    RetranslateSound();
    RetranslateAnimation();
    LayOutOptionRows();

    if (!Built)
        return; // the game's own words come with the new game
    ReloadGlyphs();
    SetToolTips();
    ListPanel->clear();
    for (const TurnEntry& entry : Play.TurnLog)
        ListPanel->addItem(TurnLogText(entry));
    // The book, the info panel, the notices and the cell box are worded as they are drawn.
    RedrawAll();
    ShowTurn(false);
    if (ComputerPlaying())
        ShowComputerNotice();
    RefreshCellBox();
}

QString TGame::TurnLogText(const TurnEntry& entry)
{
    if (!entry.Text.empty())
        return GameText(entry.Text);
    return tr("End of turn %1 of %2.").arg(entry.Turn).arg(GameText(entry.Player));
}

QString TGame::VictoryText(const Victory& victory) const
{
    if (victory.Result == Outcome::Draw)
        return tr("Drawn game!");
    const int winner = victory.Result == Outcome::Player0Wins ? 0 : 1;
    const QString name = GameText(World->Players[winner].Name);
    const bool winnerComputer = Play.Seats[winner].Computer;
    const bool loserComputer = Play.Seats[1 - winner].Computer;
    if (winnerComputer != loserComputer)
        return winnerComputer ? tr("You lost: %1 wins.").arg(name) : tr("You won, %1!").arg(name);
    return tr("%1 wins!").arg(name);
}

std::string TGame::InLanguage(const std::string& picture) const
{
    if (Language::Current() == QLatin1String("en"))
        return picture;
    const std::size_t slash = picture.find_last_of('\\');
    const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
    const std::string translated =
        picture.substr(0, at) + Language::Current().toStdString() + "\\" + picture.substr(at);
    return QFileInfo(QFile::decodeName(GamePath(translated).c_str())).isFile() ? translated : picture;
}

void TGame::ReloadGlyphs()
{
    for (const auto& [button, picture] : GlyphPictures) {
        try {
            button->loadGlyph(InLanguage(picture));
        } catch (const DataError&) {
            // The style's own picture was read when the style was made current; a face of
            // another language that cannot be read leaves the button as it was.
        }
    }
}
