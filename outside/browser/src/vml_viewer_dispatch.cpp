// The viewer's automation objects: the control (Navigate, Document), its document
// (parentWindow) and that document's window (execScript). Each holds only the window handle.
#include "browser/vml_viewer.h"
#include "browser_text.h"
#include "vml_script.h"
#include "vml_viewer_state.h"

namespace {

using Args = std::span<const COleVariant>;

// A caller that wants no result passes null; the value is then dropped.
void Answer(COleVariant* result, COleVariant value) {
    if (result != nullptr) *result = std::move(value);
}

// Offers execScript alone. The script is not run: it is matched against a known form that yields a
// frame name, and the model reloads that frame.
class VmlScriptWindow : public IDispatch {
public:
    explicit VmlScriptWindow(HWND viewer) : m_viewer(viewer) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (id != kVmlDispidExecScript || flags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
        if (args.empty() || args.size() > 2) return DISP_E_BADPARAMCOUNT;
        std::string script;
        std::string language = "JavaScript";
        if (!args[0].ToText(&script)) return DISP_E_TYPEMISMATCH;
        // An omitted language keeps the default set above; one that is present but not text is a
        // type error.
        if (args.size() == 2 && !args[1].IsOmitted() && !args[1].ToText(&language))
            return DISP_E_TYPEMISMATCH;
        // Looked up at the call and not stored, since the window may have gone since this object
        // was made.
        VmlViewerState* state = VmlViewerStateOf(m_viewer);
        if (state == nullptr) return DISP_E_EXCEPTION;
        std::string frame;
        if (!vml::IsScriptLanguageAccepted(language) ||
            !vml::MatchFrameReloadScript(browser::AcpToUtf8(script), &frame))
            return DISP_E_EXCEPTION;
        // A refused reload returns before the display is rebuilt, so the scroll position and
        // display list stay as they were.
        if (!state->model.Reload(frame)) return DISP_E_EXCEPTION;
        VmlViewerShowChanged(*state);
        Answer(result, COleVariant());
        return S_OK;
    }

private:
    HWND m_viewer;
};

// The link between control and script window: its one property makes a new VmlScriptWindow at each
// read.
class VmlDocument : public IDispatch {
public:
    explicit VmlDocument(HWND viewer) : m_viewer(viewer) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (id != kVmlDispidParentWindow || flags != DISPATCH_PROPERTYGET)
            return DISP_E_MEMBERNOTFOUND;
        if (!args.empty()) return DISP_E_BADPARAMCOUNT;
        // The state is fetched just to learn whether the window still lives; nothing is read from
        // it.
        if (VmlViewerStateOf(m_viewer) == nullptr) return DISP_E_EXCEPTION;
        Answer(
            result,
            COleVariant(std::shared_ptr<IDispatch>(std::make_shared<VmlScriptWindow>(m_viewer))));
        return S_OK;
    }

private:
    HWND m_viewer;
};

// The object a host starts from. The flags are compared for equality, so a call that combines
// method and property-get flags finds no member.
class VmlViewerObject : public IDispatch {
public:
    explicit VmlViewerObject(HWND viewer) : m_viewer(viewer) {}
    HRESULT Invoke(DISPID id, WORD flags, Args args, COleVariant* result) override {
        if (id == kVmlDispidNavigate && flags == DISPATCH_METHOD) return Navigate(args, result);
        if (id == kVmlDispidDocument && flags == DISPATCH_PROPERTYGET) {
            if (!args.empty()) return DISP_E_BADPARAMCOUNT;
            VmlViewerState* state = VmlViewerStateOf(m_viewer);
            if (state == nullptr) return DISP_E_EXCEPTION;
            // Before a document is there, the property succeeds with an empty value, which lets a
            // caller tell "nothing loaded" from an error.
            if (!state->model.HasDocument())
                Answer(result, COleVariant());
            else
                Answer(result, COleVariant(std::shared_ptr<IDispatch>(
                                   std::make_shared<VmlDocument>(m_viewer))));
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    HRESULT Navigate(Args args, COleVariant* result) {
        // One to five arguments are accepted, but just the first, the address, is read.
        if (args.empty() || args.size() > 5) return DISP_E_BADPARAMCOUNT;
        std::string address;
        if (!args[0].ToText(&address)) return DISP_E_TYPEMISMATCH;
        VmlViewerState* state = VmlViewerStateOf(m_viewer);
        if (state == nullptr) return DISP_E_EXCEPTION;
        if (!state->model.Navigate(browser::AcpToUtf8(address))) return DISP_E_EXCEPTION;
        VmlViewerShowChanged(*state);
        Answer(result, COleVariant());
        return S_OK;
    }

    HWND m_viewer;
};

}  // namespace

// Each call makes a new object. It holds the handle without owning the window, so it may outlive
// it.
std::shared_ptr<IDispatch> MakeVmlViewerDispatch(HWND viewer) {
    return std::make_shared<VmlViewerObject>(viewer);
}

// No sink, a failed call or an answer of neither kind means that the navigation goes on. `state`
// must not be used after the sink has run, since the window may be gone by then.
bool RaiseVmlBeforeNavigate(VmlViewerState& state, const std::string& target) {
    if (!state.sink) return false;
    // The sink may drop itself, or the window, while it runs: keep it for the call.
    std::shared_ptr<IDispatch> sink = state.sink;
    // The order is that of the event's declaration: browser object, URL, flags, target frame name,
    // post data, headers, cancel. The sink sees these as const, so its verdict comes back through
    // `answer` and not through the last argument.
    const COleVariant args[] = {
        COleVariant(MakeVmlViewerDispatch(state.window)),
        COleVariant(browser::Utf8ToAcp(target)),
        COleVariant(0),
        COleVariant(browser::Utf8ToAcp(state.model.FrameName())),
        COleVariant(),
        COleVariant(),
        COleVariant::Bool(false),
    };
    COleVariant answer;
    if (!AutomationSucceeded(
            sink->Invoke(kVmlDispidBeforeNavigate2, DISPATCH_METHOD, args, &answer)))
        return false;
    bool cancel = false;
    LONG number = 0;
    // A boolean is tried first, then a number, where any value but 0 cancels.
    if (answer.ToBool(&cancel)) return cancel;
    if (answer.ToLong(&number)) return number != 0;
    return false;
}
