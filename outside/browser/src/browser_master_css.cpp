#include "browser_master_css.h"

namespace browser {

const char* const kMasterStyleSheet = R"css(
html { display: block; }
head, style, script, title, meta, link { display: none; }
body { display: block; margin: 8px; }
div, p, form, center, blockquote, address, hr, pre, ul, ol, dl, dd, dt, h1, h2, h3, h4, h5, h6 {
    display: block;
}
p { margin-top: 1em; margin-bottom: 1em; }
center { text-align: center; }
blockquote { margin-left: 40px; margin-right: 40px; }
pre { white-space: pre; font-family: monospace; }
hr { border-style: inset; border-width: 1px; margin: 0.5em auto; }
h1 { font-size: 2em; font-weight: bold; margin: 0.67em 0; }
h2 { font-size: 1.5em; font-weight: bold; margin: 0.83em 0; }
h3 { font-size: 1.17em; font-weight: bold; margin: 1em 0; }
h4, h5, h6 { font-weight: bold; margin: 1.33em 0; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
code, tt, kbd, samp { font-family: monospace; }
small { font-size: smaller; }
big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
a:link { color: #0645ad; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
ul, ol { margin-left: 0; padding-left: 40px; margin-top: 1em; margin-bottom: 1em; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
table { display: table; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: middle; }
th { text-align: center; }
br { display: block; }
)css";

}  // namespace browser
