// The game's text label.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class LabelControl : public QWidget
{
    Q_OBJECT
  public:
    LabelControl(QWidget* parent, const QString& name);

    void setCaption(const QString& text);
    QString caption() const { return caption_; }
    void setFontColour(const QColor& c);
    QColor fontColour() const { return fontColour_; }
    // Design fonts are given as character height in pixels.
    void setFontPixelHeight(int px);
    // Style "Size" keys give points, turned into pixels as on a screen of 96 dots to the inch
    // (N points are N x 96 / 72 pixels, rounded), whatever the desktop's own setting. For
    // either, 0 or less gives the application's default size, in pixels too.
    void setFontPointSize(int pt);
    void setFontName(const QString& face);
    void setFontStyle(bool bold, bool italic);
    // Face, size and style at once: the label measures its text once, not after each.
    void setGameFont(const QFont& font);
    QFont gameFont() const { return font_; }
    // See-through: no background drawn.
    void setTransparent(bool on);
    bool transparent() const { return transparent_; }
    void setBackgroundColour(const QColor& c);
    QColor backgroundColour() const { return background_; }
    void setWordWrap(bool on);
    bool wordWrap() const { return wordWrap_; }
    // Default true: resizes to its text (a wrapping label only in height; a right-aligned one
    // keeps its right edge); false keeps the set size.
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }
    // The least width an auto-sized label that does not wrap takes, whatever its text: a row
    // that takes presses across its whole width (0, the default: the text's width).
    void setLeastWidth(int width);
    int leastWidth() const { return leastWidth_; }
    void setAlignment(Qt::Alignment a);
    Qt::Alignment alignment() const { return alignment_; }

    QSize sizeHint() const override;

    // While a hold lasts, auto-sized labels measure their texts only when the last hold ends,
    // once each, in the font and text they then have: a window that makes its labels in one
    // font and then gives them its style's loads no font it does not show.
    class FitHold
    {
      public:
        FitHold();
        ~FitHold();
        FitHold(const FitHold&) = delete;
        FitHold& operator=(const FitHold&) = delete;
    };

  signals:
    // The first click of a double click arrives as a click, then the double click;
    // the second press gives no further click.
    void clicked();
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void fit();
    int textFlags() const;

    QString caption_;
    QColor fontColour_ = Qt::black;
    QColor background_;
    QFont font_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool autoSize_ = true;
    int leastWidth_ = 0;
    bool pressed_ = false;
    bool swallowRelease_ = false;
    bool fitHeld_ = false;
};
