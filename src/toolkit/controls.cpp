/*
 * Each maker creates its Qt control with its caption under parent, which as the Qt parent owns it.
 * It then passes the control through Named, which sets the game name as its objectName.
 */
#include "toolkit/controls.h"

namespace
{

// Sets the name and returns the same pointer with its own type, so each maker stays a single
// expression.
template <typename Control> Control* Named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

} // namespace

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption)
{
    return Named(new QPushButton(caption, parent), name);
}

QLineEdit* MakeEdit(QWidget* parent, const QString& name)
{
    return Named(new QLineEdit(parent), name);
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption)
{
    return Named(new QCheckBox(caption, parent), name);
}

QComboBox* MakeComboBox(QWidget* parent, const QString& name)
{
    return Named(new QComboBox(parent), name);
}

QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QString& caption)
{
    return Named(new QGroupBox(caption, parent), name);
}
