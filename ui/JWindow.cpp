#include "ui/JWindow.h"

#include "core/LocalizedTextTable.h"
#include "graphics/Font.h"
#include "ui/ToolkitState.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

CJWindow::CJWindow()
{
  m_colors[kBackgroundColor] = CColor(0, 0, 0, 255);
  m_colors[kLineColor] = CColor(186, 186, 186, 255);
  m_colors[kTextColor] = CColor(63, 154, 255, 255);
  m_colors[kFocusColor] = CColor(96, 86, 79, 255);
  m_colors[kSelectionColor] = CColor(77, 62, 53, 255);
  m_colors[kFrameColor] = CColor(0, 0, 0, 255);
}

CJWindow::~CJWindow()
{
  GetToolkitState().forceRedraw = true;
  // Each child's destruction unlinks it from this window.
  while (!m_children.empty()) {
    delete m_children.front();
  }
  if (m_parent != nullptr) {
    m_parent->RemoveChild(this);
  }
}

void CJWindow::Update(float seconds)
{
  // A child may open or close windows while it updates: walk a copy and
  // skip the children that left this window on the way.
  const std::vector<CJWindow*> children = m_children;
  for (CJWindow* child : children) {
    if (child->m_parent == this) {
      child->Update(seconds);
    }
  }
}

void CJWindow::Draw(CFrameInterface* target)
{
  const std::vector<CJWindow*> children = m_children;
  std::for_each(children.rbegin(), children.rend(), [target](CJWindow* child) {
    if (child->IsVisible()) {
      child->Draw(target);
    }
  });
}

void CJWindow::OpenSibling(CJWindow* window, int placementMode)
{
  CJWindow* host = m_parent != nullptr ? m_parent : this;
  host->AddChildInFront(window, placementMode);
}

void CJWindow::AddChildInFront(CJWindow* child, int placementMode)
{
  child->m_parent = this;
  child->m_placementMode = placementMode;
  m_children.insert(m_children.begin(), child);
}

void CJWindow::RemoveChild(CJWindow* child)
{
  if (child == nullptr || child->m_parent != this) {
    return;
  }
  std::erase(m_children, child);
  child->m_parent = nullptr;
}

void CJWindow::AddChild(CJWindow* child, int placementMode, CJWindow* anchor, int dx, int dy, int /*flags*/)
{
  const CJWindow* previous = m_children.empty() ? nullptr : m_children.front();
  switch (placementMode) {
  case kPlaceTopLeft:
    child->MoveTo(m_padding + dx, m_padding + dy);
    break;
  case kPlaceBelowAnchor:
    if (anchor != nullptr) {
      child->MoveTo(anchor->GetX() + dx, anchor->GetBottom() + dy);
    }
    break;
  case kPlaceRightOfPrevious:
    if (previous != nullptr) {
      child->MoveTo(previous->GetRight() + dx, previous->GetY() + dy);
    }
    break;
  default:
    break;
  }
  AddChildInFront(child, placementMode);
}

void CJWindow::OnNotify(CJWindow* /*sender*/, int /*code*/) {}

void CJWindow::NotifyParent(int code)
{
  if (m_parent != nullptr) {
    m_parent->OnNotify(this, code);
  }
}

bool CJWindow::Close()
{
  Destroy();
  return true;
}

void CJWindow::Destroy()
{
  if (m_closed) {
    return;
  }
  m_closed = true;
  SToolkitState& toolkit = GetToolkitState();
  toolkit.forceRedraw = true;
  if (m_parent != nullptr) {
    m_parent->RemoveChild(this);
  }
  toolkit.closedWindows.push_back(this);
}

void CJWindow::SetText(const char* text)
{
  m_text.clear();
  m_hasText = false;
  m_underlinePosition = 255;
  m_underlineLength = 0;
  m_accelerator = 0;
  if (text == nullptr) {
    return;
  }
  m_text = m_translate ? Translate(text) : text;
  m_hasText = true;
  const std::size_t first = m_acceleratorsEnabled ? m_text.find('&') : std::string::npos;
  if (first == std::string::npos) {
    return;
  }
  m_text.erase(first, 1);
  m_underlinePosition = static_cast<int>(first);
  const std::size_t second = m_text.rfind('&');
  if (second == std::string::npos) {
    m_underlineLength = 1;
    if (first < m_text.size()) {
      m_accelerator = static_cast<char>(std::toupper(static_cast<unsigned char>(m_text[first])));
    }
    return;
  }
  m_text.erase(second, 1);
  m_underlineLength = static_cast<int>(second - first);
}

int CJWindow::GetInt() const
{
  return m_hasText ? std::atoi(m_text.c_str()) : 0;
}

float CJWindow::GetFloat() const
{
  return m_hasText ? static_cast<float>(std::atof(m_text.c_str())) : 0.0f;
}

void CJWindow::SetInt(int value)
{
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  SetText(text);
}

void CJWindow::SetFloat(float value)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
  SetText(text);
}

int CJWindow::GetUnit() const
{
  const CFont* font = GetFont();
  return font != nullptr ? font->GetHeight() / 5 : 0;
}

void CJWindow::MoveTo(int x, int y)
{
  m_x = x;
  m_y = y;
}

void CJWindow::GrowToFit()
{
  for (const CJWindow* child : m_children) {
    m_width = std::max(m_width, child->GetRight() + m_padding);
    m_height = std::max(m_height, child->GetBottom() + m_padding);
  }
}

CFont* CJWindow::GetFont() const
{
  return m_font != nullptr ? m_font : GetToolkitState().defaultFont;
}

void CJWindow::SetDefaultFont(CFont* font)
{
  GetToolkitState().defaultFont = font;
}

CFont* CJWindow::GetDefaultFont()
{
  return GetToolkitState().defaultFont;
}

CJScreenWindow::CJScreenWindow(CFrameInterface* screenFrame, CFont* defaultFont) : m_screenFrame(screenFrame)
{
  if (defaultFont != nullptr) {
    SetDefaultFont(defaultFont);
  }
}

void CJScreenWindow::Render()
{
  if (IsVisible() && m_screenFrame != nullptr) {
    Draw(m_screenFrame);
  }
}

void CJScreenWindow::Update(float seconds)
{
  CJWindow::Update(seconds);
  DeleteClosedWindows();
}
