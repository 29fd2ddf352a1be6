// The box that describes the board cell under the pointer, and what a right press there would do.
#include "rules/world.h"
#include "shell/cell_description.h"
#include "shell/game_window.h"
#include "toolkit/image_control.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

void TGame::Layer_ClickMouseMove(int x, int y)
{
    const QPoint cell = Geometry.CellAt({x, y}, Layer_Click->surfaceRatio());
    if (!BoardGeometry::OnBoard(cell)) {
        HideCellBox();
        return;
    }
    if (cell != DescribedCell || CellBox->isHidden())
        DescribeCell(cell.x(), cell.y());
}

void TGame::DescribeCell(int x, int y)
{
    DescribedCell = QPoint(x, y);
    RefreshCellBox();
}

void TGame::HideCellBox()
{
    DescribedCell = QPoint(-1, -1);
    CellBox->hide();
}

void TGame::RefreshCellBox()
{
    if (CellBox == nullptr)
        return;
    // The book's control shows before the world knows the book is open: either hides the box.
    const bool may = BoardGeometry::OnBoard(DescribedCell) && !ComputerPlaying() && World->BookOpen != 1 &&
                     Book->isHidden() && OptionsPanel->isHidden();
    const QString text = may ? CellDescription(Play, DescribedCell.x(), DescribedCell.y()) : QString();
    if (text.isEmpty()) {
        CellBox->hide();
        return;
    }
    CellBox->setText(text);

    // Off the board, in the widest strip beside it (the default style's panel column), level
    // with the cell as far as the window allows: it hides no cell, and no monster, the player
    // may be looking at. A style whose board leaves no room beside it has the box beside the
    // cell instead, never over it.
    const QRect cellRect = Geometry.CellRect(DescribedCell.x(), DescribedCell.y());
    const QRect cell(Layer_Click->mapTo(this, cellRect.topLeft()), cellRect.size());
    const QRect board(Layer_Click->pos(), Geometry.LayerSize());
    const int gap = 4;
    const int roomRight = width() - board.right() - 1 - 2 * gap;
    const int roomLeft = board.left() - 2 * gap;
    const int room = std::max(roomRight, roomLeft);
    int left = 0;
    int top = 0;
    if (room >= SmallestBesideBoard) {
        CellBox->setWordWrap(true);
        CellBox->setFixedWidth(room);
        CellBox->setFixedHeight(CellBox->heightForWidth(room));
        left = roomRight >= roomLeft ? board.right() + 1 + gap : gap;
        const int high = CellBox->height();
        const auto within = [&](int y) { return std::clamp(y, 0, std::max(0, height() - high)); };
        top = within(cell.center().y() - high / 2);
        // Clear of the battle log and the turn's number, on the side nearer the cell.
        const QRect log = LogArea();
        if (!log.isEmpty() && QRect(left, top, room, high).intersects(log)) {
            const int above = within(log.top() - gap - high);
            const int below = within(log.bottom() + 1 + gap);
            const bool aboveClear = above + high <= log.top();
            const bool belowClear = below > log.bottom();
            const bool nearerAbove = cell.center().y() < log.center().y();
            if (aboveClear && (nearerAbove || !belowClear))
                top = above;
            else if (belowClear)
                top = below;
        }
        CellBox->move(left, top);
        CellBox->show();
        CellBox->raise();
        return;
    }
    CellBox->setWordWrap(false);
    CellBox->setMinimumSize(0, 0);
    CellBox->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    CellBox->adjustSize();

    // Beside the cell, never over it: on the side away from the selected monster, so the cells a
    // strike passes over stay in sight (with none to the side, toward the board's middle); on the
    // other side when the window's edge is in the way. Inside the window.
    const QSize size = CellBox->size();
    const MonType* selected = SelectedMonster(*World);
    const bool toTheLeft = selected && selected->X != DescribedCell.x() ? selected->X > DescribedCell.x()
                                                                        : DescribedCell.x() >= BoardWidth / 2;
    const int leftSide = cell.left() - gap - size.width();
    const int rightSide = cell.right() + gap + 1;
    left = toTheLeft ? leftSide : rightSide;
    if (left < 0)
        left = rightSide;
    else if (left + size.width() > width())
        left = leftSide;
    top = cell.top() + cell.height() / 2;
    if (top + size.height() > height())
        top = cell.bottom() - size.height();
    left = std::clamp(left, 0, std::max(0, width() - size.width()));
    top = std::clamp(top, 0, std::max(0, height() - size.height()));
    CellBox->move(left, top);
    CellBox->show();
    CellBox->raise();
}
