/*
 * Lays out the scheme row: an editable name box and three buttons whose clicks are passed on as
 * SaveClicked, LoadClicked and DeleteClicked. The list of names changes only through ShowNames,
 * which keeps whatever text the player has typed. Name reads that text trimmed.
 */
#include "ui/conditions/SchemeBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quorvex {

SchemeBar::SchemeBar(QWidget* parent)
    : QWidget(parent),
      names_(new QComboBox(this)),
      save_(new QPushButton(QStringLiteral("保存"), this)),
      load_(new QPushButton(QStringLiteral("载入"), this)),
      delete_(new QPushButton(QStringLiteral("删除"), this)) {
    setObjectName(QStringLiteral("SchemeBar"));
    names_->setObjectName(QStringLiteral("SchemeName"));
    names_->setEditable(true);
    // Pressing Enter in the box never adds the typed name to the list.
    names_->setInsertPolicy(QComboBox::NoInsert);
    names_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    names_->setMinimumContentsLength(6);
    names_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    names_->lineEdit()->setPlaceholderText(QStringLiteral("输入或选择方案名称"));
    names_->setToolTip(
        QStringLiteral("条件方案:全部条件的范围、勾选、自定义区间和缩水选项,保存后可随时载入"));
    save_->setToolTip(QStringLiteral("把现在的全部条件保存为这个名称的方案"));
    load_->setToolTip(QStringLiteral("载入这个名称的方案,替换现在的全部条件"));
    delete_->setToolTip(QStringLiteral("删除这个名称的方案"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("方案："), this));
    row->addWidget(names_, 1);
    for (QPushButton* button : {save_, load_, delete_}) {
        button->setAutoDefault(false);
        // As narrow as the caption allows, so the row fits the narrow column.
        button->setMaximumWidth(button->fontMetrics().horizontalAdvance(button->text()) * 2);
        row->addWidget(button);
    }
    connect(save_, &QPushButton::clicked, this, &SchemeBar::SaveClicked);
    connect(load_, &QPushButton::clicked, this, &SchemeBar::LoadClicked);
    connect(delete_, &QPushButton::clicked, this, &SchemeBar::DeleteClicked);
}

void SchemeBar::ShowNames(const std::vector<std::string>& names) {
    // Clearing an editable box also empties its text, so the text is saved first and put back
    // after the new names are in.
    const QString typed = names_->currentText();
    names_->clear();
    for (const std::string& name : names) names_->addItem(QString::fromStdString(name));
    names_->setCurrentText(typed);
}

std::string SchemeBar::Name() const {
    // Spaces at either end are dropped; a name of only spaces comes back empty.
    return names_->currentText().trimmed().toStdString();
}

}  // namespace quorvex
