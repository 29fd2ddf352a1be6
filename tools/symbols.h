// Symbols painted into the value icons, the ability icons and the style backgrounds.
#pragma once

#include <QPainter>
#include <QStringList>

// "live", "speed", "attac" or "D", into r.
void PaintValueIcon(QPainter& p, const QString& name, const QRectF& r);
// One of SkillNames(), into r.
void PaintSkill(QPainter& p, const QString& name, const QRectF& r);
// The 21 ability names, in the order of the info panel.
const QStringList& SkillNames();
