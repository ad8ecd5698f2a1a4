#pragma once
// Makes the links of a rich-text label tappable: the label (a RichTextLabel on the same object)
// raises a link's name, and the first entry of hyperLinkDetails with exactly that name
// (case-sensitive) has its URL opened. A name with no entry does nothing.

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"

namespace mf {

class RichTextLabel;

struct HyperLinkDetails {
  std::string hyperlinkName;  // the name in the label's <a href=NAME>
  std::string hyperlinkURL;
};

class HrefManager : public Component {
 public:
  std::vector<HyperLinkDetails> hyperLinkDetails;

  void OnHrefClick(const std::string& hrefName);

  void start() override;
  void on_enable() override;
  void on_disable() override;

 private:
  void attach();
  Handle<RichTextLabel> label_;
  UiEvent<const std::string&>::Id listener_ = 0;
};

}  // namespace mf
