#include "templates/FileNameBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace tamsel {

FileNameBox::FileNameBox(const char* name, std::function<QString()> browse, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(objectName() + QStringLiteral("Edit"));
    m_browse = new QToolButton(this);
    m_browse->setText(QStringLiteral("…"));
    m_browse->setToolTip(tr("Browse"));
    row->addWidget(m_edit, 1);
    row->addWidget(m_browse);
    connect(m_edit, &QLineEdit::textChanged, this, &FileNameBox::changed);
    connect(m_browse, &QToolButton::clicked, this, [this, browse = std::move(browse)] {
        const QString chosen = browse();
        if (!chosen.isEmpty()) m_edit->setText(chosen);
    });
}

QString FileNameBox::fileName() const {
    return m_edit->text().trimmed();
}

void FileNameBox::setFileName(const QString& name) {
    m_edit->setText(name);
}

} // namespace tamsel
