// The battle log's panel in the window: the log's lines, wrapped to its width, newest at the
// bottom. It is a label of the game (a style places it and gives its font and colour) that
// draws many lines: the wheel, Page Up and Page Down scroll it back, and it follows the newest
// line while it is scrolled to the bottom. A thin bar at its right edge shows where the view
// stands in a log longer than the panel.
#pragma once

#include "toolkit/label_control.h"
#include "view/battle_log_text.h"

#include <QStringList>

#include <map>
#include <utility>
#include <vector>

class BattleLogView : public LabelControl
{
    Q_OBJECT
  public:
    BattleLogView(QWidget* parent, const QString& name);

    // Shows these lines; a view scrolled back stays on the lines it showed.
    void setLines(std::vector<LogLine> lines);
    const std::vector<LogLine>& lines() const { return lines_; }
    QStringList texts() const;
    // How far the view is scrolled back from the newest line, in pixels (0: at the bottom).
    int scrolledBack() const { return back_; }
    void scrollBack(int pixels);
    // Scrolls back by pages of the panel (a negative number forward).
    void scrollPages(int pages);
    // The height of all the lines at the panel's width.
    int contentHeight() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QFont fontOf(const LogLine& line) const;
    QRect textRect(const LogLine& line) const; // at the top left, the panel's text width
    int textWidth() const;
    // Each line's height at the panel's width and font, measured again when either changed.
    const std::vector<int>& heights() const;
    std::vector<LogLine> lines_;
    mutable std::vector<int> heights_;
    mutable bool measured_ = false;
    mutable QFont measuredFont_;
    mutable int measuredWidth_ = -1;
    // Each text's height (and whether it is a heading), at that font and width.
    mutable std::map<std::pair<QString, bool>, int> textHeights_;
    int back_ = 0;
};
