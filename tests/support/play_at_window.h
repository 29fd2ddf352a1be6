// An action of the game made as a person makes it at the window: a press on the board's cell,
// the book opened at the row and a double click on its line, or the End turn button.
#pragma once

#include "book/book_pages.h"
#include "game/action.h"
#include "shell/game_window.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"

#include <QTest>

inline void PlayAtWindow(TGame& window, const Action& action)
{
    switch (action.What) {
    case Action::Kind::Press: {
        const QPoint at = window.Geometry.CellRect(action.X, action.Y).center();
        const Qt::MouseButton button = action.Button == MouseButton::Left ? Qt::LeftButton : Qt::RightButton;
        QTest::mousePress(window.Layer_Click, button, {}, at);
        QTest::mouseRelease(window.Layer_Click, button, {}, at);
        break;
    }
    case Action::Kind::Choose:
    case Action::Kind::ChooseSpell: {
        // The spells button, then the page of the row turned to, and a double click on its line.
        window.SpeedButton2Click();
        window.World->Book.Table = action.What == Action::Kind::Choose ? CreaturesTable : SpellsTable;
        window.World->Book.Page = action.Row / BookLinesPerPage;
        LabelControl* line = window.BookLN[action.Row % BookLinesPerPage];
        emit line->clicked();
        emit line->doubleClicked();
        break;
    }
    case Action::Kind::EndTurn:
        window.SpeedButton1Click();
        break;
    }
}
