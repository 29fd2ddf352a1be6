// Plain Qt controls of the game's windows, made with their game names as objectName.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption);
QLineEdit* MakeEdit(QWidget* parent, const QString& name);
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption);
QComboBox* MakeComboBox(QWidget* parent, const QString& name);
QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QString& caption);
