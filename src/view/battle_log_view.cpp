#include "view/battle_log_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <map>
#include <numeric>

namespace
{

constexpr int Margin = 5;    // around the text
constexpr int BarWidth = 3;  // the scroll bar at the right edge
constexpr int LineGap = 2;   // between two lines
constexpr int WheelStep = 3; // lines a notch of the wheel scrolls

} // namespace

BattleLogView::BattleLogView(QWidget* parent, const QString& name) : LabelControl(parent, name)
{
    setAutoSize(false);
    setTransparent(true);
    setFocusPolicy(Qt::NoFocus);
}

QStringList BattleLogView::texts() const
{
    QStringList texts;
    for (const LogLine& line : lines_)
        texts << line.Text;
    return texts;
}

void BattleLogView::setLines(std::vector<LogLine> lines)
{
    const int before = contentHeight();
    lines_ = std::move(lines);
    measured_ = false;
    // A view scrolled back keeps showing the same lines as new ones come below them.
    if (back_ > 0)
        back_ += std::max(0, contentHeight() - before);
    scrollBack(0);
    update();
}

void BattleLogView::scrollBack(int pixels)
{
    const int most = std::max(0, contentHeight() - (height() - 2 * Margin));
    const int back = std::clamp(back_ + pixels, 0, most);
    if (back != back_) {
        back_ = back;
        update();
    }
}

int BattleLogView::contentHeight() const
{
    const std::vector<int>& h = heights();
    return std::accumulate(h.begin(), h.end(), 0);
}

QFont BattleLogView::fontOf(const LogLine& line) const
{
    QFont font = gameFont();
    font.setBold(line.Heading);
    return font;
}

int BattleLogView::textWidth() const
{
    return std::max(1, width() - 2 * Margin - BarWidth - 2);
}

QRect BattleLogView::textRect(const LogLine& line) const
{
    const QFontMetrics metrics(fontOf(line));
    return metrics.boundingRect(QRect(0, 0, textWidth(), 1 << 20), Qt::TextWordWrap, line.Text);
}

const std::vector<int>& BattleLogView::heights() const
{
    if (measured_ && measuredFont_ == gameFont() && measuredWidth_ == width())
        return heights_;
    if (measuredFont_ != gameFont() || measuredWidth_ != width())
        textHeights_.clear();
    measured_ = true;
    measuredFont_ = gameFont();
    measuredWidth_ = width();
    heights_.clear();
    heights_.reserve(lines_.size());
    // Laying out a wrapped text is dear: a line already measured at this font and width (the
    // log mostly grows by a few lines at its end) keeps its height.
    std::map<std::pair<QString, bool>, int> measured;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto key = std::make_pair(lines_[i].Text, lines_[i].Heading);
        const auto known = textHeights_.find(key);
        const int text = known != textHeights_.end() ? known->second : textRect(lines_[i]).height();
        measured.emplace(key, text);
        // A turn's heading stands apart from the turn before it.
        const int above = lines_[i].Heading && i > 0 ? 2 * LineGap + 2 : 0;
        heights_.push_back(above + text + LineGap);
    }
    // Only the lines shown now are kept: the cache never outgrows the log.
    textHeights_ = std::move(measured);
    return heights_;
}

void BattleLogView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A panel of its own under the text: parchment under dark ink, slate under light ink.
    const bool lightInk = fontColour().lightnessF() > 0.5;
    QColor border = fontColour();
    border.setAlphaF(0.4);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(lightInk ? QColor(22, 25, 33, 215) : QColor(246, 238, 218, 240));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect area = rect().adjusted(Margin, Margin, -Margin, -Margin);
    painter.setClipRect(area);
    const std::vector<int>& heights = this->heights();
    const int total = contentHeight();
    // The newest line sits at the bottom; the lines above it rise from there. A log shorter than
    // the panel starts at its top.
    int y = total > area.height() ? area.bottom() + 1 + back_ - total : area.top();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const int h = heights[i];
        if (y + h >= area.top() && y <= area.bottom()) {
            const LogLine& line = lines_[i];
            painter.setFont(fontOf(line));
            painter.setPen(fontColour());
            int textTop = y;
            if (line.Heading && i > 0) {
                QColor rule = fontColour();
                rule.setAlphaF(0.35);
                painter.fillRect(QRectF(area.left(), y + LineGap, textWidth(), 1), rule);
                textTop += 2 * LineGap + 2;
            }
            painter.drawText(QRect(area.left(), textTop, textWidth(), h), Qt::TextWordWrap, line.Text);
        }
        y += h;
    }
    if (total > area.height()) {
        // Where the view stands in the whole log.
        painter.setClipping(false);
        QColor bar = fontColour();
        bar.setAlphaF(0.45);
        const double shown = double(area.height()) / total;
        const int barHeight = std::max(8, int(area.height() * shown));
        const double fromBottom = double(back_) / std::max(1, total - area.height());
        const int barTop = area.top() + int((area.height() - barHeight) * (1.0 - fromBottom));
        painter.fillRect(QRect(area.right() - BarWidth + 1, barTop, BarWidth, barHeight), bar);
    }
}

void BattleLogView::wheelEvent(QWheelEvent* event)
{
    const int notches = event->angleDelta().y() / 120;
    const int step = QFontMetrics(gameFont()).lineSpacing() * WheelStep;
    if (notches != 0)
        scrollBack(notches * step);
    event->accept();
}

void BattleLogView::scrollPages(int pages)
{
    scrollBack(pages * std::max(1, height() - 2 * Margin - QFontMetrics(gameFont()).lineSpacing()));
}

void BattleLogView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp)
        scrollPages(1);
    else if (event->key() == Qt::Key_PageDown)
        scrollPages(-1);
    else if (event->key() == Qt::Key_End)
        scrollBack(-contentHeight());
    else
        LabelControl::keyPressEvent(event);
}

void BattleLogView::resizeEvent(QResizeEvent* event)
{
    LabelControl::resizeEvent(event);
    scrollBack(0);
}
