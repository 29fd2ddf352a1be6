// The game's flat picture button, drawn from a strip of glyphs.
//
// Held-down behaviour: a click on a button with a group index > 0 holds it down and releases
// the others of its group (the buttons of the same parent with the same index); a click on the
// held-down one releases it only when allowAllUp. Group 0 buttons never stay down.
// The game also holds buttons down or up itself with setHeldDown; a button of group 0 stays up.
//
// The glyph strip holds numGlyphs equal-width sub-pictures: 0 normal, 1 disabled, 2 pressed,
// 3 held down. A state whose sub-picture the strip lacks shows sub-picture 0. A button without
// a picture that has words (setText) is drawn as the desktop draws buttons. Only the low 8
// bits of the count are used; 0 counts as 1 (the whole strip is one picture), above 4 as 4.
#pragma once

#include "toolkit/picture_loader.h"

#include <QAbstractButton>
#include <QImage>

#include <string>

class SpeedButton : public QAbstractButton
{
    Q_OBJECT
  public:
    SpeedButton(QWidget* parent, const QString& name);

    void setGroupIndex(int group);
    int groupIndex() const { return group_; }
    void setAllowAllUp(bool on);
    bool allowAllUp() const { return allowAllUp_; }
    void setHeldDown(bool down);
    bool isHeldDown() const { return isChecked(); }
    // Keyed with its bottom-left pixel.
    void setGlyph(const QImage& strip);
    QImage glyph() const { return glyph_; }
    // Throws DataError. Moved to a screen that wants the file's double (or no longer wants
    // it), the button reads the file again as it paints.
    void loadGlyph(const std::string& gamePath);
    void setNumGlyphs(int n);
    int numGlyphs() const { return numGlyphs_; }

    // The sub-picture index the current state shows.
    int shownGlyphIndex() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    void checkStateSet() override;
    // The second press of a double click arrives as a press and then as this event, which
    // keeps its release from being a second click (a double click on "End turn" must not
    // end two turns).
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void releaseOthers();

    QImage glyph_; // keyed
    ScreenPicture source_;
    int group_ = 0;
    int numGlyphs_ = 1;
    bool allowAllUp_ = false;
};
