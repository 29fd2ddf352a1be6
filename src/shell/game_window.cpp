/*
 * Builds the game's main window. The constructor fixes the window's font, size and place, and
 * creates every control. It then reports any unreadable word translations, connects views and
 * events, adds the sound controls and runs the new game; the victory timer starts last. Small
 * helpers in the unnamed namespace make pictures, labels and speed buttons from a design rectangle
 * and a look, so CreateControls reads as a list of placements. A control made later paints over
 * one made earlier, and the windowed controls are raised at the end so they lie over every picture
 * and label.
 */
#include "shell/game_window.h"

#include "shell/game_application.h"
#include "shell/new_game_dialog.h"
#include "toolkit/controls.h"
#include "toolkit/data_words.h"
#include "toolkit/game_colour.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"
#include "view/key_frame.h"
#include "view/turn_mark.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

namespace
{

const QString GameFace = QStringLiteral("Century Gothic");
constexpr int WindowFontHeight = 14;

// System colours of the window's design: a negative colour value names the system colour
// whose index is its lowest byte (see GameColour).
constexpr int SystemColour(int index)
{
    // Setting the top byte makes the int negative and keeps the index in the lowest byte:
    // SystemColour(8) is 0xFF000008, whose low byte is 8.
    return int(0xFF000000u | unsigned(index));
}
constexpr int SystemWindowText = SystemColour(8);
constexpr int SystemButtonHighlight = SystemColour(20);

// The rows of the turn log are all one height.
class FixedRowHeight : public QStyledItemDelegate
{
  public:
    // Keeps the width the default delegate asks for but always answers with height_, so every row
    // of the drop-down is the same height (32 pixels for ListPanel).
    FixedRowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

  private:
    int height_;
};

// Flags for Image; all default to false, which gives an unstretched, opaque, visible picture.
struct Look {
    bool stretch = false;
    bool transparent = false;
    bool hidden = false;
};

// Creates the picture at its design rectangle and applies the look; a hidden look hides it right
// after creation, so it starts unseen.
ImageControl* Image(QWidget* parent, const QString& name, const QRect& place, Look look = {})
{
    auto* image = new ImageControl(parent, name);
    image->setGeometry(place);
    image->setStretch(look.stretch);
    image->setTransparent(look.transparent);
    if (look.hidden)
        image->hide();
    return image;
}

// Book pictures stretch to their rectangle and are transparent; the hidden variant also starts
// hidden until the book shows it.
constexpr Look BookPicture{true, true, false};
constexpr Look HiddenBookPicture{true, true, true};

// Defaults: the game's face at the window's 14-pixel height, not bold or italic, in the system
// window-text colour.
struct Font {
    QString face = GameFace;
    int height = WindowFontHeight; // pixels
    bool bold = false;
    bool italic = false;
    QColor colour = GameColour(SystemWindowText);
};

// A label fits its text, so only the design place counts; the design size (the size of the
// text at design time) stands for a label that is later set to keep its size.
LabelControl* Label(QWidget* parent, const QString& name, const QRect& place, const QString& caption,
                    const Font& font, bool transparent = true, bool hidden = false)
{
    auto* label = new LabelControl(parent, name);
    // Starts from the label's own game font so that only face, size, bold and italic change and
    // any other font property stays as the label had it.
    QFont face = label->gameFont();
    face.setFamily(font.face);
    face.setPixelSize(font.height);
    face.setBold(font.bold);
    face.setItalic(font.italic);
    label->setGameFont(face);
    label->setFontColour(font.colour);
    label->setTransparent(transparent);
    label->setCaption(caption);
    if (label->autoSize())
        label->move(place.topLeft());
    else
        label->setGeometry(place);
    if (hidden)
        label->hide();
    return label;
}

SpeedButton* Button(QWidget* parent, const QString& name, const QRect& place, int group, bool allowAllUp,
                    int glyphs)
{
    auto* button = new SpeedButton(parent, name);
    button->setGeometry(place);
    button->setGroupIndex(group);
    button->setAllowAllUp(allowAllUp);
    button->setNumGlyphs(glyphs);
    return button;
}

void SetBase(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
}

QString Numbered(const char* family, int number)
{
    return QString::fromLatin1(family) + QString::number(number);
}

} // namespace

// The flags give a title bar, system menu, minimise and close buttons but no maximise button, and
// setFixedSize below keeps the window from being resized.
TGame::TGame(const std::string& baseDirectory, std::uint32_t seed, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      BaseDirectory(baseDirectory), GameSeed(seed)
{
    setObjectName(QStringLiteral("Game"));
    setWindowTitle(QStringLiteral("Quillmoor"));
    QFont windowFont(GameFace);
    windowFont.setPixelSize(WindowFontHeight);
    setFont(windowFont);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setFixedSize(DesignWindowSize);
    move(DesignPlace);

    // Made before CreateControls, so it already exists when the labels are created.
    LabelsAwaitStyle = std::make_unique<LabelControl::FitHold>();
    CreateControls();
    CreateAnimation();
    // The folder's own translations of its words; a line that cannot be read is told, the rest kept.
    QStringList wordProblems;
    for (const DataWordsProblem& problem : LoadDataWords(BaseDirectory))
        wordProblems
            << QStringLiteral("%1:%2: %3")
                   .arg(QString::fromStdString(problem.File).replace(QLatin1Char('\\'), QLatin1Char('/')))
                   .arg(problem.Line)
                   .arg(DataWordsProblemText());
    // With no problems nothing is shown; either way construction goes on.
    if (!wordProblems.isEmpty())
        ShowMessage(tr("Some translations of this game's words cannot be read:\n%1")
                        .arg(wordProblems.join(QLatin1Char('\n'))));
    SetToolTips();
    ConnectViews();
    ConnectEvents();
    CreateSoundControls();
    NewGame();
    // Set only after NewGame, so anything that checks Built sees false throughout construction.
    Built = true;
    // Started last, so the 100 ms victory check never runs on a window whose game is not yet set
    // up.
    Timer1->start();
}

TGame::~TGame() = default;

// Wraps the handler for ShowingErrors; the lambda reports true once the handler returns normally.
void TGame::Handle(const std::function<void()>& handler)
{
    ShowingErrors([&] {
        handler();
        return true;
    });
}

PlayOptions TGame::Options() const
{
    // Builds PlayOptions from the two check boxes in that order: NonStop first, then
    // NonStopAttack.
    return {NonStop->isChecked(), NonStopAttack->isChecked()};
}

void TGame::CreateControls()
{
    // Book text is 25-pixel italic; small text is 20 pixels, neither bold nor italic, both in the
    // default colour.
    const Font bookFont{GameFace, 25, false, true};
    const Font smallFont{GameFace, 20};

    // Pictures and labels, in painting order: a later one lies over an earlier one.
    BackGround = Image(this, "BackGround", {198, 141, 87, 59});
    // The board layers are transparent and unstretched, except that Layer_Select also stretches.
    // Layer_Click, made last and opaque by default, lies over all of them and takes the board's
    // presses.
    Layer_Back = Image(this, "Layer_Back", {171, 114, 87, 58}, {false, true});
    Layer_Map = Image(this, "Layer_Map", {114, 57, 87, 58}, {false, true});
    Layer_Corpse = Image(this, "Layer_Corpse", {143, 86, 86, 58}, {false, true});
    Layer_Mon = Image(this, "Layer_Mon", {152, 95, 87, 58}, {false, true});
    Layer_ZoneA = Image(this, "Layer_ZoneA", {133, 76, 87, 58}, {false, true});
    Layer_ZoneC = Image(this, "Layer_ZoneC", {124, 67, 86, 58}, {false, true});
    Layer_ZoneK = Image(this, "Layer_ZoneK", {190, 133, 87, 58}, {false, true});
    Layer_Select = Image(this, "Layer_Select", {162, 105, 86, 58}, {true, true});
    Layer_Click = Image(this, "Layer_Click", {181, 124, 86, 58});

    L = Label(this, "L", {560, 4, 90, 19}, QStringLiteral("Quillmoor"), Font{});

    Book = Image(this, "Book", {206, 143, 712, 486}, BookPicture);
    BookBL = Image(this, "BookBL", {214, 570, 59, 59}, BookPicture);
    BookBR = Image(this, "BookBR", {867, 570, 59, 59}, BookPicture);
    BookBC = Image(this, "BookBC", {629, 594, 36, 29}, BookPicture);
    BookBS = Image(this, "BookBS", {430, 594, 36, 29}, BookPicture);

    const QPoint resourcePlaces[6] = {{656, 234}, {722, 234}, {789, 234}, {656, 272}, {722, 272}, {789, 272}};
    // Counting down from 5 creates BookRR[5] first, so a lower index paints over a higher one
    // where they overlap; the other downward loops below keep the same rule.
    for (int i = 5; i >= 0; --i)
        BookRR[i] = Label(this, Numbered("BookRR", i), {resourcePlaces[i], QSize(23, 23)}, Numbered("R", i),
                          smallFont, true, true);
    BookRN = Label(this, "BookRN", {608, 190, 259, 31}, QStringLiteral("BlaBlaBlaBlaBlaBlaBla"), bookFont,
                   true, true);
    const QRect resourceIcons[6] = {{618, 234, 23, 24}, {684, 234, 24, 24}, {751, 234, 23, 24},
                                    {618, 272, 23, 24}, {684, 272, 24, 24}, {751, 272, 23, 24}};
    for (int i = 5; i >= 0; --i)
        BookRIR[i] = Image(this, Numbered("BookRIR", i), resourceIcons[i], HiddenBookPicture);
    BookRInfo = Label(this, "BookRInfo", {608, 428, 257, 62}, QStringLiteral("Bla Bla Bla Bla Bla Bla Bla"),
                      bookFont, true, true);
    // Label only moves an auto-sizing label. With auto-size turned off, the geometry is set again
    // so the full 257×62 box holds the word-wrapped text, whichever way Label first placed it.
    BookRInfo->setAutoSize(false);
    BookRInfo->setWordWrap(true);
    BookRInfo->setGeometry(608, 428, 257, 62);
    // Why a spell cannot be cast now: shown by the book over the right page when the rules refuse it.
    BookRWhy = Label(this, "BookRWhy", {608, 310, 180, 110}, QString(), bookFont, true, true);
    // Same treatment as BookRInfo: a fixed 180×110 box that wraps the reason text.
    BookRWhy->setAutoSize(false);
    BookRWhy->setWordWrap(true);
    BookRWhy->setGeometry(608, 310, 180, 110);
    // Slot 0 is empty and the loop stops at 1, so BookRI[0] stays null. Entry 1 is the larger
    // 48×47 picture; entries 2 to 5 are small icons.
    const QRect entryIcons[6] = {{},
                                 {798, 314, 48, 47},
                                 {618, 310, 23, 24},
                                 {618, 348, 23, 24},
                                 {722, 310, 24, 24},
                                 {722, 348, 24, 24}};
    for (int i = 5; i >= 1; --i)
        BookRI[i] = Image(this, Numbered("BookRI", i), entryIcons[i], HiddenBookPicture);
    // Only slots 2 to 5 are made; BookR[0] and BookR[1] stay null.
    const QRect entryLabels[6] = {
        {}, {}, {656, 310, 9, 23}, {656, 348, 10, 23}, {751, 310, 15, 23}, {751, 348, 41, 23}};
    const QString entryCaptions[6] = {{}, {}, "L", "S", "A", "R(D)"};
    for (int i = 5; i >= 2; --i)
        BookR[i] = Label(this, Numbered("BookR", i), entryLabels[i], entryCaptions[i], smallFont, true, true);
    BookLP = Label(this, "BookLP", {380, 542, 37, 31}, QStringLiteral("Bla"), bookFont, true, true);
    const int lineTops[10] = {238, 266, 295, 323, 352, 380, 409, 437, 466, 494};
    for (int i = 9; i >= 0; --i) {
        Font lineFont = bookFont;
        if (i == 0)
            lineFont.colour = Qt::black;
        BookLN[i] = Label(this, Numbered("BookLN", i), {295, lineTops[i], 259, 31},
                          QStringLiteral("BlaBlaBlaBlaBlaBlaBla"), lineFont);
    }

    // Player status down the left edge.
    const QColor silver(192, 192, 192);
    // Each player's life count is bold 30-pixel text (red for player 0, navy for player 1) on a
    // silver background, with resources in grey beneath it.
    Live0 = Label(this, "Live0", {34, 10, 34, 37}, "10", {GameFace, 30, true, false, QColor(255, 0, 0)});
    Live0->setBackgroundColour(silver);
    const Font resourceFont{GameFace, 30, false, false, QColor(128, 128, 128)};
    const int tops0[6] = {55, 93, 131, 169, 207, 247};
    for (int i = 0; i < 6; ++i) {
        Res0[i] = Label(this, Numbered("Res0", i), {32, tops0[i], 17, 37}, "0", resourceFont);
        Res0[i]->setBackgroundColour(silver);
    }
    const int tops1[6] = {369, 416, 464, 504, 551, 599};
    for (int i = 5; i >= 0; --i) {
        Res1[i] = Label(this, Numbered("Res1", i), {40, tops1[i], 17, 37}, "0", resourceFont);
        Res1[i]->setBackgroundColour(silver);
    }
    Live1 = Label(this, "Live1", {27, 318, 34, 37}, "10", {GameFace, 30, true, false, QColor(0, 0, 128)});
    Live1->setBackgroundColour(silver);
    Name0 = Label(this, "Name0", {120, 15, 50, 19}, "Name0", Font{});
    // Names are centred horizontally within their 50-pixel design width and aligned to the top.
    Name0->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Name1 = Label(this, "Name1", {112, 713, 50, 19}, "Name1", Font{});
    Name1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The info panel in the top right corner.
    ButtonInfoP = Button(this, "ButtonInfoP", {897, 8, 22, 23}, 1, false, 4);
    ButtonInfoM = Button(this, "ButtonInfoM", {920, 8, 23, 23}, 1, false, 4);
    ButtonInfoC = Button(this, "ButtonInfoC", {944, 8, 23, 23}, 1, false, 4);
    ButtonInfoL = Button(this, "ButtonInfoL", {968, 8, 24, 23}, 0, false, 4);
    ButtonInfoR = Button(this, "ButtonInfoR", {992, 8, 23, 23}, 0, false, 4);
    I[1] = Image(this, "I1", {918, 97, 40, 40}, BookPicture);
    const QRect infoIcons[6] = {
        {}, {}, {907, 152, 20, 20}, {907, 182, 20, 20}, {907, 213, 20, 19}, {907, 242, 20, 20}};
    for (int i = 2; i <= 5; ++i)
        I[i] = Image(this, Numbered("I", i), infoIcons[i], BookPicture);
    const int columnLefts[5] = {898, 918, 939, 960, 980};
    const int columnWidths[5] = {20, 20, 21, 19, 20};
    const int rowTops[3] = {280, 300, 321};
    const int rowHeights[3] = {20, 19, 20};
    // Fifteen pictures in a 5×3 grid: column (i-1)%5 and row (i-1)/5. For example, Pic[7] is
    // column 1, row 1, which gives the rectangle {918, 300, 20, 19}. Pic[0] stays null.
    for (int i = 1; i <= 15; ++i) {
        const int column = (i - 1) % 5;
        const int row = (i - 1) / 5;
        Pic[i] =
            Image(this, Numbered("Pic", i),
                  {columnLefts[column], rowTops[row], columnWidths[column], rowHeights[row]}, BookPicture);
    }
    const QRect infoLabels[6] = {
        {}, {916, 43, 61, 23}, {936, 152, 9, 23}, {936, 182, 10, 23}, {936, 213, 15, 23}, {936, 242, 41, 23}};
    const QString infoCaptions[6] = {{}, "Name", "L", "S", "A", "R(D)"};
    // Made as "L1" to "L5"; InfoL[6] ("L6") is added with the command buttons, and InfoL[0] stays
    // null.
    for (int i = 5; i >= 1; --i)
        InfoL[i] = Label(this, Numbered("L", i), infoLabels[i], infoCaptions[i], smallFont);

    // The command buttons.
    ButtonEndTurn = Button(this, "ButtonEndTurn", {888, 496, 113, 41}, 2, true, 4);
    ButtonSpells = Button(this, "ButtonSpells", {888, 536, 113, 41}, 2, true, 1);
    ButtonOptions = Button(this, "ButtonOptions", {888, 576, 113, 42}, 2, true, 1);
    ButtonExit = Button(this, "ButtonExit", {888, 616, 113, 41}, 2, true, 1);
    InfoL[6] = Label(this, "L6", {916, 67, 61, 23}, QStringLiteral("Player"), smallFont);
    CreateLogControls();

    // Windowed controls: they lie over every picture and label.
    ListPanel = MakeComboBox(this, "ListPanel");
    ListPanel->setGeometry(441, 718, 237, 40);
    QFont listFont(QStringLiteral("MS Sans Serif"));
    listFont.setPixelSize(28);
    listFont.setBold(true);
    ListPanel->setFont(listFont);
    ListPanel->setItemDelegate(new FixedRowHeight(32, ListPanel));
    QPalette listPalette = ListPanel->palette();
    listPalette.setColor(QPalette::Button, GameColour(SystemButtonHighlight));
    listPalette.setColor(QPalette::Base, GameColour(SystemButtonHighlight));
    ListPanel->setPalette(listPalette);
    ListPanel->hide();

    // The panel's labels, edits and boxes are its children, so their rectangles are measured from
    // the panel's top-left corner.
    OptionsPanel = MakeGroupBox(this, "OptionsPanel", QString());
    OptionsPanel->setGeometry(258, 62, 448, 347);
    // The panel lies over the board in the window's own colour, not see-through.
    OptionsPanel->setAutoFillBackground(true);
    // The panel's own labels show on the panel's colour, so they draw no background of their own.
    OptStr[1] = Label(OptionsPanel, "OptStr1", {107, 29, 53, 19}, QString(), Font{});
    OptStr[2] = Label(OptionsPanel, "OptStr2", {107, 95, 53, 19}, QString(), Font{});
    OptStr[3] = Label(OptionsPanel, "OptStr3", {67, 219, 73, 19}, QString(), Font{});
    OptStr[4] = Label(OptionsPanel, "OptStr4", {67, 238, 123, 19}, QString(), Font{});
    OptStr[5] = Label(OptionsPanel, "OptStr5", {107, 159, 32, 19}, QString(), Font{});
    OptAccept = MakeButton(OptionsPanel, "OptAccept", QString());
    OptAccept->setGeometry(86, 270, 96, 48);
    OptName1 = MakeEdit(OptionsPanel, "OptName1");
    OptName1->setGeometry(38, 57, 191, 27);
    OptName2 = MakeEdit(OptionsPanel, "OptName2");
    OptName2->setGeometry(38, 124, 191, 27);
    NonStop = MakeCheckBox(OptionsPanel, "NonStop", QString());
    NonStop->setGeometry(38, 219, 20, 20);
    NonStopAttack = MakeCheckBox(OptionsPanel, "NonStopAttack", QString());
    NonStopAttack->setGeometry(38, 238, 20, 20);
    OptStyle = MakeEdit(OptionsPanel, "OptStyle");
    OptStyle->setGeometry(38, 188, 191, 27);
    // Who plays each side, beside the side's name.
    OptPlays = Label(OptionsPanel, "OptPlays", {290, 29, 40, 19}, QString(), Font{});
    OptSeat1 = MakeComboBox(OptionsPanel, "OptSeat1");
    OptSeat1->setGeometry(240, 57, 180, 27);
    OptSeat2 = MakeComboBox(OptionsPanel, "OptSeat2");
    OptSeat2->setGeometry(240, 124, 180, 27);
    // Both seat boxes get the same rows, in the current language at the time of this call.
    for (QComboBox* seat : {OptSeat1, OptSeat2})
        seat->addItems(SeatNames());
    // Further settings, one row each under the controls above; the panel grows to hold them.
    OptRowsArea = new QWidget(OptionsPanel);
    OptRowsArea->setObjectName(QStringLiteral("OptRows"));
    OptRows = new QFormLayout(OptRowsArea);
    OptRows->setContentsMargins(0, 0, 0, 0);
    OptRows->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OptLanguage = MakeComboBox(OptionsPanel, "OptLanguage");
    AddOptionRow("OptLanguageLabel", OptLanguage);
    // The game commands, under who plays; their pictures come with the style.
    ButtonNewGame = Button(OptionsPanel, "ButtonNewGame", {262, 186, 136, 40}, 0, false, 4);
    ButtonSave = Button(OptionsPanel, "ButtonSave", {262, 232, 136, 40}, 0, false, 4);
    ButtonLoad = Button(OptionsPanel, "ButtonLoad", {262, 278, 136, 40}, 0, false, 4);
    for (QLineEdit* edit : {OptName1, OptName2, OptStyle})
        SetBase(edit, GameColour(SystemButtonHighlight));
    // Both name fields are capped at LongestPlayerName characters; Qt truncates longer text to the
    // limit.
    for (QLineEdit* edit : {OptName1, OptName2})
        edit->setMaxLength(LongestPlayerName);
    // Tab order within the panel: Accept, first name, first seat, second name, second seat, the
    // two check boxes, style, then language.
    QWidget::setTabOrder(OptAccept, OptName1);
    QWidget::setTabOrder(OptName1, OptSeat1);
    QWidget::setTabOrder(OptSeat1, OptName2);
    QWidget::setTabOrder(OptName2, OptSeat2);
    QWidget::setTabOrder(OptSeat2, NonStop);
    QWidget::setTabOrder(NonStop, NonStopAttack);
    QWidget::setTabOrder(NonStopAttack, OptStyle);
    QWidget::setTabOrder(OptStyle, OptLanguage);

    Button1 = MakeButton(this, "Button1", QString());
    Button1->setGeometry(408, 8, 49, 25);
    Button1->hide();
    // At window level, Tab runs from the list to the options panel to the hidden style button.
    QWidget::setTabOrder(ListPanel, OptionsPanel);
    QWidget::setTabOrder(OptionsPanel, Button1);

    // Raised in this order, Button1 ends topmost, over OptionsPanel, which is over ListPanel, and
    // all three lie above every picture and label made earlier.
    ListPanel->raise();
    OptionsPanel->raise();
    Button1->raise();

    // The interval is set here, but the timer starts only at the constructor's end.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    // Whose turn it is: the status bars' marks, and the notice at a change of turn.
    for (int player = 0; player < PlayerCount; ++player)
        StatusMark[player] = new TurnMark(this, QStringLiteral("StatusMark%1").arg(player));
    // Unlike most labels, this one is opaque, with its own background colour. It starts hidden and
    // ignores the mouse.
    TurnNotice = Label(this, "TurnNotice", {300, 300, 400, 40}, QString(),
                       {GameFace, 30, true, false, QColor(40, 30, 20)}, false, true);
    TurnNotice->setBackgroundColour(QColor(250, 240, 205));
    TurnNotice->setAttribute(Qt::WA_TransparentForMouseEvents); // a click goes to the board
    // A single-shot timer whose timeout hides TurnNotice, so starting it lets the notice go by
    // itself.
    TurnNoticeTimer = new QTimer(this);
    TurnNoticeTimer->setObjectName(QStringLiteral("TurnNoticeTimer"));
    TurnNoticeTimer->setSingleShot(true);
    connect(TurnNoticeTimer, &QTimer::timeout, TurnNotice, &QWidget::hide);

    // Over the top of the board while the computer plays.
    ComputerNotice = Label(this, "ComputerNotice", {300, 36, 400, 28}, QString(),
                           {GameFace, 20, true, false, QColor(40, 30, 20)}, false, true);
    ComputerNotice->setBackgroundColour(QColor(250, 240, 205));
    ComputerNotice->setAttribute(Qt::WA_TransparentForMouseEvents); // a click goes to the board
    // Where the other player of a network game is, and what the game waits for.
    NetNotice = Label(this, "NetNotice", {300, 36, 400, 28}, QString(), {GameFace, 20, true, false, QColor(40, 30, 20)},
                      false, true);
    NetNotice->setBackgroundColour(QColor(225, 235, 245));
    NetNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The keyboard's frame lies over the board's layers and under everything above them.
    KeyCellFrame = new KeyFrame(this, QStringLiteral("KeyCellFrame"));
    // L was made after every board layer, so stacking the frame just under it puts the frame above
    // the layers and below every control made after L.
    KeyCellFrame->stackUnder(L);
    // Beside the cell under the pointer; the pointer goes through it to the board.
    CellBox = new QLabel(this);
    CellBox->setObjectName(QStringLiteral("CellBox"));
    CellBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Plain text, so a cell's description is never read as rich-text markup.
    CellBox->setTextFormat(Qt::PlainText);
    QFont boxFont(GameFace);
    boxFont.setPixelSize(15);
    boxFont.setBold(true);
    CellBox->setFont(boxFont);
    CellBox->setStyleSheet(QStringLiteral("QLabel { background: rgb(250, 240, 205); color: rgb(40, 30, 20); "
                                          "border: 1px solid rgb(110, 80, 40); padding: 3px 6px; }"));
    CellBox->hide();
    // Without mouse tracking, the layer would report moves only while a button is held; the cell
    // box needs moves with no button pressed.
    Layer_Click->setMouseTracking(true);
    ComputerTimer = new QTimer(this);
    ComputerTimer->setObjectName(QStringLiteral("ComputerTimer"));
    ComputerTimer->setSingleShot(true);

    // The keys of the game commands work wherever the window has the focus.
    const auto action = [this](const char* name, const QString& text, Qt::Key key) {
        auto* made = new QAction(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setShortcut(QKeySequence(Qt::CTRL | key));
        made->setShortcutContext(Qt::WindowShortcut);
        addAction(made);
        return made;
    };
    NewGameAction = action("NewGameAction", QString(), Qt::Key_N);
    SaveAction = action("SaveAction", QString(), Qt::Key_S);
    LoadAction = action("LoadAction", QString(), Qt::Key_O);
    QuitAction = action("QuitAction", QString(), Qt::Key_Q);
    // Run after every control exists: DressOptionsPanel fills the panel's lists, then Retranslate
    // sets the window's fixed texts.
    DressOptionsPanel();
    Retranslate();
}
