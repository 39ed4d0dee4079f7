#include "sample_dialog.h"

#include <iterator>

namespace {

struct TextOfControl {
    int control;
    UINT text;
};

// Every caption of the dialog comes from the string table, so the dialog follows the thread
// locale; the template's own texts are only the fallback of a missing string.
constexpr TextOfControl kTexts[] = {
    {IDC_SAMPLE_SERVER_LABEL, IDS_SAMPLE_SERVER_LABEL},
    {IDC_SAMPLE_PORT_LABEL, IDS_SAMPLE_PORT_LABEL},
    {IDC_SAMPLE_PROTOCOL_LABEL, IDS_SAMPLE_PROTOCOL_LABEL},
    {IDC_SAMPLE_USER_LABEL, IDS_SAMPLE_USER_LABEL},
    {IDC_SAMPLE_PASSWORD_LABEL, IDS_SAMPLE_PASSWORD_LABEL},
    {IDC_SAMPLE_REMEMBER, IDS_SAMPLE_REMEMBER},
    {IDC_SAMPLE_SIGNIN_GROUP, IDS_SAMPLE_SIGNIN_GROUP},
    {IDC_SAMPLE_SIGNIN_PASSWORD, IDS_SAMPLE_SIGNIN_PASSWORD},
    {IDC_SAMPLE_SIGNIN_TOKEN, IDS_SAMPLE_SIGNIN_TOKEN},
    {IDC_SAMPLE_SIGNIN_ANONYMOUS, IDS_SAMPLE_SIGNIN_ANONYMOUS},
    {IDC_SAMPLE_NOTE, IDS_SAMPLE_NOTE},
    {IDOK, IDS_SAMPLE_OK},
    {IDCANCEL, IDS_SAMPLE_CANCEL},
};

constexpr UINT kProtocolTexts[] = {IDS_SAMPLE_PROTOCOL_TCP, IDS_SAMPLE_PROTOCOL_HTTP,
                                   IDS_SAMPLE_PROTOCOL_HTTPS};

// A text that must not be empty (blanks do not count); the hook tells the user why.
void DDV_NotEmpty(CDataExchange* pDX, const CString& value, UINT textId) {
    if (!pDX->m_bSaveAndValidate) return;
    CString trimmed = value;
    trimmed.Trim();
    if (!trimmed.IsEmpty()) return;
    CString text;
    text.LoadString(textId);
    tarvex::mfc::show_validation_notice(pDX->m_pDlgWnd, text);
    pDX->Fail();
}

}  // namespace

BEGIN_MESSAGE_MAP(CSampleDialog, CDialog)
ON_BN_CLICKED(IDC_SAMPLE_SIGNIN_PASSWORD, OnSignInClicked)
ON_BN_CLICKED(IDC_SAMPLE_SIGNIN_TOKEN, OnSignInClicked)
ON_BN_CLICKED(IDC_SAMPLE_SIGNIN_ANONYMOUS, OnSignInClicked)
END_MESSAGE_MAP()

CSampleDialog::CSampleDialog(CWnd* pParent) : CDialog(IDD_SAMPLE_CONNECTION, pParent) {}

void CSampleDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SAMPLE_PROTOCOL, m_wndProtocol);
    DDX_Text(pDX, IDC_SAMPLE_SERVER, m_strServer);
    DDV_NotEmpty(pDX, m_strServer, IDS_SAMPLE_SERVER_EMPTY);
    DDX_Text(pDX, IDC_SAMPLE_PORT, m_nPort);
    DDV_MinMaxInt(pDX, m_nPort, kMinPort, kMaxPort);
    DDX_CBIndex(pDX, IDC_SAMPLE_PROTOCOL, m_nProtocol);
    DDX_Text(pDX, IDC_SAMPLE_USER, m_strUser);
    DDX_Text(pDX, IDC_SAMPLE_PASSWORD, m_strPassword);
    DDX_Check(pDX, IDC_SAMPLE_REMEMBER, m_nRemember);
    DDX_Radio(pDX, IDC_SAMPLE_SIGNIN_PASSWORD, m_nSignIn);
}

CString CSampleDialog::ProtocolName(int index) {
    CString name;
    if (index >= 0 && index < static_cast<int>(std::size(kProtocolTexts)))
        name.LoadString(kProtocolTexts[index]);
    return name;
}

BOOL CSampleDialog::OnInitDialog() {
    // Binds the protocol box and shows the values; the list is filled next, so its selection
    // is set again once it has entries.
    CDialog::OnInitDialog();

    CString text;
    if (text.LoadString(IDS_SAMPLE_CAPTION)) SetWindowText(text);
    for (const TextOfControl& t : kTexts)
        if (text.LoadString(t.text)) SetDlgItemText(t.control, text);

    m_wndProtocol.ResetContent();
    for (int i = 0; i < static_cast<int>(std::size(kProtocolTexts)); ++i)
        m_wndProtocol.AddString(ProtocolName(i));
    m_wndProtocol.SetCurSel(m_nProtocol);

    ShowSignInChoice(m_nSignIn);
    return TRUE;  // the focus goes to the first field
}

void CSampleDialog::OnOK() {
    // A failed value keeps the dialog open with the focus on its field.
    if (!UpdateData(TRUE)) return;
    m_strServer.Trim();
    m_strUser.Trim();
    EndDialog(IDOK);
}

void CSampleDialog::OnSignInClicked() {
    int choice = kSignInPassword;
    if (IsDlgButtonChecked(m_hWnd, IDC_SAMPLE_SIGNIN_TOKEN) == BST_CHECKED) choice = kSignInToken;
    if (IsDlgButtonChecked(m_hWnd, IDC_SAMPLE_SIGNIN_ANONYMOUS) == BST_CHECKED)
        choice = kSignInAnonymous;
    ShowSignInChoice(choice);
}

void CSampleDialog::ShowSignInChoice(int choice) {
    BOOL password = choice == kSignInPassword;
    for (int id : {IDC_SAMPLE_PASSWORD_LABEL, IDC_SAMPLE_PASSWORD, IDC_SAMPLE_REMEMBER})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(password);
}

CString CSampleDialog::Describe() const {
    static const char* const kSignInNames[] = {"password", "token", "anonymous"};
    const char* signIn = m_nSignIn >= 0 && m_nSignIn < 3 ? kSignInNames[m_nSignIn] : "none";
    CString out;
    out.Format(
        "server: %s\nport: %d\nprotocol: %s\nuser: %s\npassword: %d characters\nremember: "
        "%s\nsign-in: %s\n",
        m_strServer.GetString(), m_nPort, ProtocolName(m_nProtocol).GetString(),
        m_strUser.GetString(), m_strPassword.GetLength(), m_nRemember == 1 ? "yes" : "no", signIn);
    return out;
}
