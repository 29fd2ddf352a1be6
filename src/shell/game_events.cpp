// The window's views over its controls, and every control bound to its handler.
#include "book/book_pages.h"
#include "book/spell_book.h"
#include "data/data_error.h"
#include "shell/game_window.h"
#include "shell/new_game_dialog.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/speed_button.h"
#include "view/player_status.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

// Copies the window's controls into the three view records the drawing code works through: the
// board's layers, the info panel's labels, pictures and buttons, and the book's controls.
// Geometry, directories, the blank picture and the book's colours go in as pointers, so later
// changes to those members are seen by the views without calling this again.
void TGame::ConnectViews()
{
    Board.BackGround = BackGround;
    Board.Back.Control = Layer_Back;
    Board.Map.Control = Layer_Map;
    Board.Corpse.Control = Layer_Corpse;
    Board.Mon.Control = Layer_Mon;
    Board.ZoneA.Control = Layer_ZoneA;
    Board.ZoneC.Control = Layer_ZoneC;
    Board.ZoneK.Control = Layer_ZoneK;
    Board.Select = Layer_Select;
    Board.Geometry = &Geometry;
    Board.BaseDirectory = &BaseDirectory;
    Board.StyleDirectory = &StyleDirectory;
    Board.BlankPicture = &BlankPicture;
    Board.Window = this;

    // The info panel's arrays are filled from index 1 (five I, six L, fifteen Pic), while the
    // book's arrays below start at 0; index 0 of the info arrays is left as it was.
    for (int i = 1; i <= 5; ++i)
        Info.I[i] = I[i];
    for (int i = 1; i <= 6; ++i)
        Info.L[i] = InfoL[i];
    for (int i = 1; i <= 15; ++i)
        Info.Pic[i] = Pic[i];
    Info.ButtonInfoP = ButtonInfoP;
    Info.ButtonInfoM = ButtonInfoM;
    Info.ButtonInfoC = ButtonInfoC;
    Info.ButtonInfoL = ButtonInfoL;
    Info.ButtonInfoR = ButtonInfoR;
    Info.BaseDirectory = &BaseDirectory;
    Info.StyleDirectory = &StyleDirectory;
    // Evaluated at each call, not here: the buttons count as held while the options panel is
    // shown, a creature waits to be placed (CastZoneValid 1) or the book is open. World is checked
    // first, so with no world only the panel decides.
    Info.ButtonsHeld = [this] {
        return !OptionsPanel->isHidden() || (World && (World->CastZoneValid == 1 || World->BookOpen == 1));
    };

    BookView.Book = Book;
    BookView.BookBL = BookBL;
    BookView.BookBR = BookBR;
    BookView.BookBC = BookBC;
    BookView.BookBS = BookBS;
    for (int i = 0; i < 10; ++i)
        BookView.BookLN[i] = BookLN[i];
    BookView.BookLP = BookLP;
    BookView.BookRN = BookRN;
    for (int i = 0; i < 6; ++i) {
        BookView.BookRR[i] = BookRR[i];
        BookView.BookRIR[i] = BookRIR[i];
        BookView.BookRI[i] = BookRI[i];
        BookView.BookR[i] = BookR[i];
    }
    BookView.BookRInfo = BookRInfo;
    BookView.BookRWhy = BookRWhy;
    BookView.ButtonSpells = ButtonSpells;
    BookView.BaseDirectory = &BaseDirectory;
    BookView.StyleDirectory = &StyleDirectory;
    BookView.ColorPossible = &ColorPossible;
    BookView.ColorImpossible = &ColorImpossible;
}

// Each connect here adds a new connection, so this is meant to run once; a second run would make
// every handler fire twice per signal. The three covering widgets pass their events through this
// window's event filter first.
void TGame::ConnectEvents()
{
    connect(Timer1, &QTimer::timeout, this, &TGame::Timer1Timer);
    connect(Layer_Click, &ImageControl::mouseDown, this, &TGame::Layer_ClickMouseDown);
    connect(Layer_Click, &ImageControl::mouseMoved, this, &TGame::Layer_ClickMouseMove);
    connect(Layer_Click, &ImageControl::mouseLeft, this, &TGame::HideCellBox);
    for (QWidget* cover : std::initializer_list<QWidget*>{Book, OptionsPanel, ComputerNotice})
        cover->installEventFilter(this);

    connect(ButtonEndTurn, &SpeedButton::clicked, this, &TGame::SpeedButton1Click);
    connect(ButtonSpells, &SpeedButton::clicked, this, &TGame::SpeedButton2Click);
    connect(ButtonOptions, &SpeedButton::clicked, this, &TGame::SpeedButton3Click);
    connect(ButtonExit, &SpeedButton::clicked, this, &TGame::SpeedButton4Click);
    connect(ButtonInfoP, &SpeedButton::clicked, this, &TGame::ButtonInfoPClick);
    connect(ButtonInfoM, &SpeedButton::clicked, this, &TGame::ButtonInfoMClick);
    connect(ButtonInfoC, &SpeedButton::clicked, this, &TGame::ButtonInfoCClick);
    connect(ButtonInfoL, &SpeedButton::clicked, this, &TGame::ButtonInfoLClick);
    connect(ButtonInfoR, &SpeedButton::clicked, this, &TGame::ButtonInfoRClick);
    connect(OptAccept, &QPushButton::clicked, this, &TGame::OptAcceptClick);
    connect(Button1, &QPushButton::clicked, this, &TGame::Button1Click);

    // The book's pages and lines; while the computer plays, a click on them only hurries it.
    const auto bookHandler = [this](void (*handler)(SpellBook&, WorldType&)) {
        return [this, handler] {
            if (ComputerPlaying())
                HurryComputer();
            else
                Handle([this, handler] { handler(BookView, *World); });
        };
    };
    connect(BookBL, &ImageControl::clicked, this, bookHandler(BookBLClick));
    connect(BookBR, &ImageControl::clicked, this, bookHandler(BookBRClick));
    connect(BookBS, &ImageControl::clicked, this, bookHandler(BookBSClick));
    connect(BookBC, &ImageControl::clicked, this, bookHandler(BookBCClick));
    // k is captured by value and is the line's place on the page, 0 to 9.
    for (int k = 0; k < 10; ++k) {
        connect(BookLN[k], &LabelControl::clicked, this, [this, k] {
            if (ComputerPlaying())
                HurryComputer();
            else
                Handle([this, k] { BookLineClick(BookView, *World, k); });
        });
        // A double click buys the creature of its line when the book allows it, or chooses the
        // spell of its line to cast (the rules say whether it can be cast now).
        connect(BookLN[k], &LabelControl::doubleClicked, this, [this, k] {
            // Unlike a single click, a double click during the computer's turn is simply dropped
            // and does not hurry it.
            if (ComputerPlaying())
                return;
            // Buying is tried before choosing a spell. The refusal sound only plays outside the
            // spells table, on the line already selected, and when that line has text; a double
            // click on an empty or unselected line does nothing.
            if (CanChoose(World->Book, k))
                Handle([this, k] { Act(Action::Choose(EntryOfLine(World->Book, k))); });
            else if (CanChooseSpell(World->Book, k))
                Handle([this, k] { Act(Action::ChooseSpell(EntryOfLine(World->Book, k))); });
            else if (World->Book.Table != SpellsTable && World->Book.Line == k &&
                     !BookLN[k]->caption().isEmpty()) {
                PlaySound(Sound::Refused); // a creature the player cannot pay for
                ShowPurchaseRefusal(BookView, *World);
            }
        });
    }

    // The play options belong to the game: the computer plays by them too.
    for (QCheckBox* option : {NonStop, NonStopAttack})
        connect(option, &QCheckBox::toggled, this, [this] { Play.Options = Options(); });
    // ComputerStep stops this timer on entry and restarts it itself while the plan has actions
    // left, so the computer's turn advances one action per timeout.
    connect(ComputerTimer, &QTimer::timeout, this, &TGame::ComputerStep);

    // The game commands, from their keys and from the options panel (which closes first).
    connect(NewGameAction, &QAction::triggered, this, &TGame::NewGameCommand);
    connect(SaveAction, &QAction::triggered, this, &TGame::SaveCommand);
    connect(LoadAction, &QAction::triggered, this, &TGame::LoadCommand);
    connect(QuitAction, &QAction::triggered, this, &TGame::QuitCommand);
    // The panel's buttons close the options panel, re-enabling the controls and giving the keys
    // back to the window, before the command runs; the key actions above call the same commands
    // without closing anything.
    const auto fromPanel = [this](void (TGame::*command)()) {
        return [this, command] {
            CloseOptionsPanel();
            (this->*command)();
        };
    };
    connect(ButtonNewGame, &SpeedButton::clicked, this, fromPanel(&TGame::NewGameCommand));
    connect(ButtonSave, &SpeedButton::clicked, this, fromPanel(&TGame::SaveCommand));
    connect(ButtonLoad, &SpeedButton::clicked, this, fromPanel(&TGame::LoadCommand));

    // The new game dialog opens on the folder's parameters as the file has them now.
    ChooseNewGame = [this](NewGameChoice& choice) {
        ::Parameters defaults = Parameters;
        try {
            // Loading starts from a default-built Parameters, not from the game's current ones; if
            // the file cannot be read, the current parameters are offered instead.
            defaults = ::Parameters{};
            LoadParameters(defaults, BaseDirectory + "parameters.par");
        } catch (const DataError&) {
            defaults = Parameters;
        }
        NewGameDialog dialog(BaseDirectory, defaults, Play.Seats, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        choice = dialog.Choice();
        return true;
    };
}
