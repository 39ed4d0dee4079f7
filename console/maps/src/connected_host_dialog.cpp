/*
 * Draws the hosts connected to one network device as a chart, with the device in the middle and a
 * ring of linked host boxes around it, and writes live traffic on the links. OnInitDialog creates
 * the chart control, has BuildHostChart read the device's tables and draw them, then starts the
 * traffic stream, whose messages arrive at OnTrafficArrived. Chart clicks pass through an event
 * sink to OnChartEvent and open a menu that can disable a port. Boxes and links carry a host's
 * index in m_hosts plus one, and that number ties drawing, clicks and traffic together.
 */
#include "console/maps/connected_host_dialog.h"

#include <cstdio>
#include <initializer_list>
#include <list>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/device_tables.h"
#include "console/data/entity_tree.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/nnm_commands.h"
#include "console/data/nnm_records.h"
#include "console/data/value_conversion.h"
#include "console/frame/custom_menu.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/sub_tree_map_keys.h"
#include "console/maps/topo_dev_obj.h"
#include "datalane/datalane.h"
#include "platform/control_factory.h"
#include "skin/controls/ds_menu_item.h"

// The disable command is the one menu command routed here: kCmdInfo has no entry in this map, so
// menu rows using it just show their text.
BEGIN_MESSAGE_MAP(CConnectedHostDialog, CDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_COMMAND(CConnectedHostDialog::kCmdDisablePort, OnDisablePort)
ON_MESSAGE(CHostTrafficWorker::kTrafficArrived, OnTrafficArrived)
END_MESSAGE_MAP()

namespace {

// The flow-chart control's class, registered by its module when the editors load it.
constexpr char kHostChartClassId[] = "{F025BF4E-4081-4C02-86E6-6602AEE846F6}";
constexpr DISPID kBoxClicked = 20;
constexpr DISPID kArrowClicked = 18;
constexpr unsigned kZqseOpen = 40;
constexpr int kMenuCommandKind = 16;
constexpr int kMenuPopupKind = 1;
constexpr int kPortDownState = 2;
// This is 30 seconds, the time limit handed to the request that DisablePort makes while the wait
// cursor is up.
constexpr unsigned kPortWaitMs = 30000;
// The key of a device's automatic data (its tables) below its id.
constexpr char kAutoKey[] = ".Property.Auto";

std::string HostText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

// "%s:%s" of a text and a value, or the text with its "%s" filled.
std::string Joined(const std::string& text, const std::string& value) { return text + ":" + value; }
// The value is inserted as plain text, so a percent sign inside it does no harm. The first "%s" is
// replaced: "Name: %s" with "sw1" gives "Name: sw1", while a pattern without "%s" gets the value
// appended.
std::string Filled(const std::string& pattern, const std::string& value) {
    const std::size_t at = pattern.find("%s");
    return at == std::string::npos ? pattern + value
                                   : pattern.substr(0, at) + value + pattern.substr(at + 2);
}

// The count and the two columns are separate members of the table, so the loop stops at the
// shortest of the three: a count of 5 with 3 addresses and 4 MACs yields 3 rows.
std::vector<ArpRow> ArpRows(const ArpTable& table) {
    std::vector<ArpRow> rows;
    for (int i = 0; i < table.m_nCount && static_cast<std::size_t>(i) < table.m_ip.size() &&
                    static_cast<std::size_t>(i) < table.m_mac.size();
         ++i)
        rows.push_back({table.m_ip[i].GetString(), table.m_mac[i].GetString()});
    return rows;
}

// A device table's rows from `keys` as CCommObj reads them from the server: `columns` (one text
// per row for each property name) and the count, replaced only when the table's key opens and
// lists its rows; a row that does not open keeps empty texts.
bool ReadTableRows(CMapKeys& keys, const std::string& table,
                   std::initializer_list<const char*> names,
                   std::initializer_list<std::vector<CString>*> columns, int& count) {
    // Both calls must succeed before the outputs are touched, so a false return leaves `columns`
    // and `count` as the caller passed them.
    std::list<std::string> rows;
    if (keys.ReopenSubKey(table, kZqseOpen) != 1 || keys.SelectSubKeys(rows) != 1) return false;
    count = static_cast<int>(rows.size());
    for (std::vector<CString>* column : columns) column->assign(rows.size(), CString());
    std::size_t i = 0;
    for (const std::string& row : rows) {
        if (keys.ReopenSubKey(row, kZqseOpen) == 1) {
            auto column = columns.begin();
            for (const char* name : names) {
                vorn::VariableData value;
                if (keys.GetKeyProperty(name, value) == 1)
                    (**column)[i] = VariableDataToString(value).c_str();
                // The column advances even when the property was not read. Names and columns are
                // paired by position, so skipping this step would put the next property's text
                // into the wrong column. Both lists must therefore have the same length.
                ++column;
            }
        }
        ++i;
    }
    return true;
}

void ReadArpTable(CMapKeys& keys, const std::string& id, ArpTable& out) {
    // Rows are gathered in a local table and moved out on success, so a failed read keeps what
    // `out` held before. ReadPortTable works the same way.
    ArpTable read;
    if (ReadTableRows(keys, id + ".Property.Auto.Arp", {"ifindex", "ip", "zq_mac"},
                      {&read.m_ifindex, &read.m_ip, &read.m_mac}, read.m_nCount))
        out = std::move(read);
}

void ReadPortTable(CMapKeys& keys, const std::string& id, PortTable& out) {
    PortTable read;
    if (ReadTableRows(keys, id + ".Property.Auto.AFT", {"index", "Port", "Status", "zq_mac"},
                      {&read.m_index, &read.m_port, &read.m_status, &read.m_mac}, read.m_nCount))
        out = std::move(read);
}

void ShowHostMenu(CWnd* target, DSMenuItem* root, POINT screen) {
    CCustomMenu menu;
    if (!menu.Create()) {
        // The menu tree belongs to this function once it is passed in. Without a menu to hand it
        // to, it has to be freed here.
        FreeDSMenuItem(root);
        return;
    }
    menu.SetMenuItem(root, true);
    menu.TrackPopupMenu(2, screen.x, screen.y, target);
}

// Builds a one-level popup in the order of the entries. The result is null if the root cannot be
// created, which the click handlers test before they show it; otherwise the caller has to pass the
// tree on or free it.
DSMenuItem* MenuOf(std::initializer_list<std::pair<int, std::string>> entries) {
    DSMenuItem* root =
        CreateDSMenuItem(0, kMenuPopupKind, 0, nullptr, nullptr, CConnectedHostDialog::kMenuKey);
    if (root == nullptr) return nullptr;
    for (const auto& [command, text] : entries)
        AppendDSMenuSubItem(
            root, CreateDSMenuItem(command, kMenuCommandKind, 0, text.c_str(), text.c_str(), ""));
    return root;
}

}  // namespace

CConnectedHostDialog::CConnectedHostDialog(CWnd* parent) : CDialog(kTemplate, parent) {
    // Menu and notice go through replaceable function members, and these are the defaults. This
    // one captures `this`, so it must not be called after the dialog is gone.
    m_showMenu = [this](DSMenuItem* root, POINT screen) { ShowHostMenu(this, root, screen); };
    m_notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
}

CConnectedHostDialog::~CConnectedHostDialog() {
    m_traffic.Stop();
    // A window that still exists is destroyed here, while the members are alive, because OnDestroy
    // uses the chart and the traffic worker. OnDestroy then calls Stop a second time, so Stop has
    // to accept repeated calls.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CConnectedHostDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_strCaption.empty()) SetWindowText(m_strCaption.c_str());
    CRect client;
    GetClientRect(&client);
    CLSID clsid{};
    // If the class id cannot be parsed or the control is not created, m_chart has no window. The
    // dialog still opens, but m_chartDispatch stays unattached and both chart and traffic are
    // skipped below.
    if (ClsidFromString(kHostChartClassId, &clsid))
        m_chart.CreateControl(clsid, "FlowChart", WS_CHILD | WS_VISIBLE, client, this, kChartId);
    if (::IsWindow(m_chart.m_hWnd)) {
        m_chartDispatch = COleDispatchDriver(AfxGetControlDispatch(m_chart.m_hWnd));
        class Sink : public IDispatch {
        public:
            // The sink holds a plain pointer to the dialog and does not keep it alive. OnDestroy
            // disconnects it from the control, so no event reaches a dialog that is being torn
            // down.
            explicit Sink(CConnectedHostDialog* dialog) : dialog_(dialog) {}
            HRESULT Invoke(DISPID id, WORD, std::span<const COleVariant> args,
                           COleVariant*) override {
                dialog_->OnChartEvent(id, args);
                return S_OK;
            }

        private:
            CConnectedHostDialog* dialog_;
        };
        m_sink = std::make_shared<Sink>(this);
        AfxConnectControlSink(m_chart.m_hWnd, m_sink);
        ChartPut(m_chartDispatch, 40, COleVariant(0));
        COleDispatchDriver behaviour = m_chartDispatch.Get(220);
        if (ChartLong(behaviour, 1) != 1) ChartCall(behaviour, 2, {COleVariant(1)});
        ChartCall(m_chartDispatch, 46, {});
    }
    m_bInitialised = 1;
    // The chart is built before the stream starts, because OnTrafficArrived looks up link numbers
    // in m_hosts, which BuildHostChart fills.
    if (m_pDevice != nullptr && m_chartDispatch.IsAttached()) {
        BuildHostChart();
        CHostTrafficWorker::Request request;
        request.deviceId = m_pDevice->m_strId.GetString();
        // The data host's address is the starting value, and it stays in force when there is no
        // application instance to resolve another server for this device.
        request.taskServer = GetDataHost().GetServerAddress();
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
            app->GetDataDocument().ResolveFixedTaskServer(request.taskServer,
                                                          CString(request.deviceId.c_str()));
        // The worker gets the window handle as the target for its kTrafficArrived message, so the
        // window must exist by now and the stream must be stopped before it goes.
        request.window = m_hWnd;
        m_traffic.Start(std::move(request));
    }
    CenterWindow();
    return TRUE;
}

void CConnectedHostDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before OnInitDialog has made the
    // chart, hence the test.
    if (::IsWindow(m_chart.m_hWnd)) m_chart.MoveWindow(0, 0, cx, cy);
}

void CConnectedHostDialog::OnDestroy() {
    // Nothing the stream reads may go before it has stopped.
    m_traffic.Stop();
    // The sink is disconnected while the control's window still exists; the base class call comes
    // after it.
    if (::IsWindow(m_chart.m_hWnd)) AfxConnectControlSink(m_chart.m_hWnd, nullptr);
    CDialog::OnDestroy();
}

// Collects what BuildConnectedHosts needs: the ARP rows of the device and of the optional anchor,
// the forwarding rows, the port-to-interface entries, the device's own addresses and a label
// lookup. With a key handle the tables are read through it; without one the objects fetch their
// ARP and port tables themselves, and port interfaces and own addresses stay empty.
ConnectedHostInputs CConnectedHostDialog::ReadInputs(CCommObj& device, CCommObj* anchor) {
    ConnectedHostInputs in;
    const std::string address = GetDataHost().GetServerAddress();
    const CString server(address.c_str());
    const std::string id = device.m_strId.GetString();
    // The lease is declared before the key objects built on its handle. Locals are destroyed in
    // reverse order, so the handle outlasts them.
    CKeyHandleLease lease;
    const bool haveKey = AcquireKeyHandle(&lease, "ZQSE", address) == 1;
    // The labels looked up at the end come from this device data, so it is fetched first if it is
    // still empty.
    if (haveKey && EntityTreeNode::IsEmpty(device.PartsView().m_deviceData.View()))
        device.GetDeviceProperty();
    void*& key = lease.Key();
    CServerMapKeys serverKeys(key);
    if (anchor != nullptr) {
        const std::string anchorId = anchor->m_strId.GetString();
        CSubTreeMapKeys keys(serverKeys, "ZQSE");
        if (haveKey) {
            keys.Fetch(anchorId + kAutoKey);
            ReadArpTable(keys, anchorId, *anchor->Parts().m_arpTable);
        } else {
            anchor->GetArpTable(server, CString(anchorId.c_str()));
        }
        in.anchorArp = ArpRows(*anchor->Parts().m_arpTable);
    }
    // A switch's tables run to thousands of rows, a request or more each when read key by key:
    // they come from one image of the device's automatic data (a fetch that fails leaves the
    // reads to the server), read as the server would answer them.
    CSubTreeMapKeys keys(serverKeys, "ZQSE");
    if (haveKey) {
        keys.Fetch(id + kAutoKey);
        ReadArpTable(keys, id, *device.Parts().m_arpTable);
        ReadPortTable(keys, id, *device.Parts().m_portTable);
    } else {
        device.GetArpTable(server, CString(id.c_str()));
        device.GetPortTable(server, CString(id.c_str()));
    }
    in.deviceArp = ArpRows(*device.Parts().m_arpTable);
    const PortTable& ports = *device.Parts().m_portTable;
    // Rows end at the shortest of count, port column and MAC column, as in ArpRows, because a
    // forwarding row needs both texts.
    for (int i = 0; i < ports.m_nCount && static_cast<std::size_t>(i) < ports.m_port.size() &&
                    static_cast<std::size_t>(i) < ports.m_mac.size();
         ++i)
        in.forwarding.push_back({ports.m_port[i].GetString(), ports.m_mac[i].GetString()});

    if (haveKey && keys.ReopenSubKey("", kZqseOpen) == 1) {
        // This path is opened twice: here to list the entries, and again before DeleteKey. By then
        // `keys` stands on a key opened for the addresses, and the delete has to act on the port
        // entries.
        const std::string portIf = id + ".Property.Auto.PortIf";
        std::list<std::string> names;
        if (keys.ReopenSubKey(portIf, kZqseOpen) == 1 && keys.SelectSubKeys(names) == 1)
            for (const std::string& name : names) {
                MapPropertyList props;
                if (keys.ReopenSubKey(name, kZqseOpen) != 1 || keys.SelectKeyPropertys(props) != 1)
                    continue;
                PortInterfaceEntry entry;
                // A property that is not found becomes -1, and PortToInterface ignores entries
                // holding that value in any of the three fields.
                entry.index = FindPropertyInt(props, "index", -1);
                entry.port = FindPropertyInt(props, "Port", -1);
                entry.interface = FindPropertyInt(props, "zq_iftype", -1);
                // Entries are stored by index, so a later entry with the same index replaces the
                // earlier one. Those without an index share the slot -1.
                in.portInterfaces[entry.index] = entry;
            }
        // The list is reused for the address rows, so the port names are dropped first.
        names.clear();
        if (keys.ReopenSubKey(id + ".Property.Auto.IPS", kZqseOpen) == 1 &&
            keys.SelectSubKeys(names) == 1)
            for (const std::string& name : names) {
                vorn::VariableData own;
                if (keys.ReopenSubKey(name, kZqseOpen) == 1 &&
                    keys.GetKeyProperty("zqname", own) == 1)
                    in.ownAddresses.push_back(VariableDataToString(own));
            }
        // The service writes the map afresh for every view.
        if (keys.ReopenSubKey(portIf, kZqseOpen) == 1) keys.DeleteKey();
    }
    // The labels come from the device data as fetched above, once: GetInterfaceLabel fetches
    // it again whenever it looks empty (a root without properties does), which for a switch
    // with many hosts was one request to the web service for every host.
    in.labelOf = [&device](int interface) {
        std::string label;
        char name[16];
        // Sixteen characters are enough for a 32-bit number: "-2147483648" takes 11 plus the
        // terminator.
        std::snprintf(name, sizeof name, "%d", interface);
        if (EntityTreeNode* row = EntityTreeNode::FindNode(*device.Parts().m_deviceData,
                                                           "Auto\\Interfaces", "Name", name))
            EntityTreeNode::GetProp(*row, "Label", label);
        return label;
    };
    // The label function keeps a reference to `device`, so the inputs may be used only while that
    // object lives. An interface without a matching row gets an empty label.
    return in;
}

void CConnectedHostDialog::BuildHostChart() {
    const COleDispatchDriver& chart = m_chartDispatch;
    CRect client;
    m_chart.GetClientRect(&client);
    const COleDispatchDriver corner = ChartObject(chart, 111,
                                                  {COleVariant(static_cast<int>(client.right)),
                                                   COleVariant(static_cast<int>(client.bottom))});
    ChartCall(chart, 47,
              {COleVariant(0), COleVariant(0), COleVariant(static_cast<int>(ChartLong(corner, 1))),
               COleVariant(static_cast<int>(ChartLong(corner, 2)))});
    const int width = static_cast<int>(ChartLong(chart, 207));
    const int height = static_cast<int>(ChartLong(chart, 208));
    auto device = std::make_unique<CTopoDevObj>();
    device->BindDevice(m_pDevice, width / 2 - 15, height / 2 - 15, 1, chart, nullptr);
    // The box is looked up before the node moves into m_nodes, since the local pointer is null
    // afterwards.
    const COleDispatchDriver deviceBox = device->FindBox(chart);
    m_nodes.push_back(std::move(device));
    // Without the device's box there is nothing to link the hosts to. m_hosts stays as it was, and
    // no host is drawn.
    if (!deviceBox.IsAttached()) return;
    // Property 53 of a box holds the number that OnBoxClicked reads back. kDeviceData must lie
    // outside the range 1 to the host count, because hosts are tested first there.
    ChartPut(deviceBox, 53, COleVariant::Int64(kDeviceData));

    // A reader set in m_readInputs takes the place of ReadInputs and must deliver the same
    // structure.
    const ConnectedHostInputs inputs =
        m_readInputs ? m_readInputs(*m_pDevice, m_pAnchor) : ReadInputs(*m_pDevice, m_pAnchor);
    m_hosts = BuildConnectedHosts(inputs, m_excluded);
    const auto places = PlaceHostsOnCircle(m_hosts.size(), static_cast<int>(ChartLong(chart, 207)),
                                           static_cast<int>(ChartLong(chart, 208)));
    // The hosts' boxes are numbered on from the chart's next id, counted once: asked of the chart
    // for each box it walks every box made before.
    int boxId = NextChartBoxId(chart);
    // `places` has one entry per host, so the same index serves both lists.
    for (std::size_t i = 0; i < m_hosts.size(); ++i) {
        auto node = std::make_unique<CTopoDevObj>();
        node->BindHost(m_hosts[i].m_strAddress, places[i].x, places[i].y, chart, boxId++);
        const COleDispatchDriver box = node->FindBox(chart);
        m_nodes.push_back(std::move(node));
        // A host whose box cannot be found gets no link, but it keeps its entry in m_hosts, so the
        // numbers of the hosts after it do not shift.
        if (!box.IsAttached()) continue;
        // Numbers start at 1, which leaves 0 for items that belong to no host: the host at index 2
        // is stored as 3, both in its box and in its link.
        const long long data = static_cast<long long>(i) + 1;
        ChartPut(box, 53, COleVariant::Int64(data));
        const COleDispatchDriver link = ChartObject(
            chart, 23, {COleVariant(box.m_lpDispatch), COleVariant(deviceBox.m_lpDispatch)});
        ChartPut(link, 10, COleVariant(2));
        ChartPut(link, 11, COleVariant(0));
        ChartPut(link, 2, COleVariant(static_cast<int>(kLinkColour)));
        ChartPut(link, 43, COleVariant::Int64(data));
        ChartPut(link, 58, COleVariant(1));
        ChartPut(link, 30, COleVariant(0));
        ChartPut(link, 31, COleVariant(0));
    }
    ChartCall(chart, 56, {});  // nothing selected: the last box made would be
}

// The message carries no data that is used here. It prompts a pass over the chart's links, and the
// text for each host's interface is taken from m_traffic.
LRESULT CConnectedHostDialog::OnTrafficArrived(WPARAM, LPARAM) {
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, 14) - 1; i >= 0; --i) {
        const COleDispatchDriver link = ChartItem(chart, 14, i);
        const long data = ChartLong(link, 43);
        // The number is checked before it is used as an index: with 4 hosts, 1 to 4 select
        // m_hosts[0] to m_hosts[3], and 0 or 5 is passed over.
        if (data < 1 || static_cast<std::size_t>(data) > m_hosts.size()) continue;
        ChartPut(link, 6, COleVariant(m_traffic.Label(m_hosts[data - 1].m_nInterface)));
    }
    return 0;
}

// Both click events are read in the same argument order: the clicked item, the button, then x and
// y. Other events are ignored.
void CConnectedHostDialog::OnChartEvent(DISPID event, std::span<const COleVariant> args) {
    if (event == kBoxClicked)
        OnBoxClicked(ChartEventItem(args, 0), ChartEventLong(args, 1), ChartEventLong(args, 2),
                     ChartEventLong(args, 3));
    else if (event == kArrowClicked)
        OnArrowClicked(ChartEventItem(args, 0), ChartEventLong(args, 1), ChartEventLong(args, 2),
                       ChartEventLong(args, 3));
}

// The click position is counted from the item's top left corner, so the bounds are added first.
// The chart turns the sum into a point of its window, and ClientToScreen turns that into the
// screen position the menu needs.
POINT CConnectedHostDialog::MenuPoint(const RECT& bounds, long x, long y) const {
    const COleDispatchDriver at = ChartObject(m_chartDispatch, 57,
                                              {COleVariant(static_cast<int>(bounds.left + x)),
                                               COleVariant(static_cast<int>(bounds.top + y))});
    POINT point{static_cast<LONG>(ChartLong(at, 1)), static_cast<LONG>(ChartLong(at, 2))};
    ::ClientToScreen(m_chart.m_hWnd, &point);
    return point;
}

void CConnectedHostDialog::OnBoxClicked(const COleDispatchDriver& box, long button, long x,
                                        long y) {
    if (button != 0 || !box.IsAttached() || !m_showMenu) return;
    const long data = ChartLong(box, 53);
    DSMenuItem* menu = nullptr;
    // The stored number decides the menu: a host's number shows its address and MAC, kDeviceData
    // shows the device's name and address. With any other number `menu` stays null and nothing
    // opens.
    if (data >= 1 && static_cast<std::size_t>(data) <= m_hosts.size()) {
        const CHost& host = m_hosts[data - 1];
        menu = MenuOf({{kCmdInfo, Joined(HostText(kTextAddress), host.m_strAddress)},
                       {kCmdInfo, Joined(HostText(kTextMac), host.m_strMac)}});
    } else if (data == kDeviceData && m_pDevice != nullptr && ChartLong(box, 24) == 0) {
        menu = MenuOf({{kCmdInfo, Filled(HostText(kTextDeviceName),
                                         m_pDevice->m_strName.ToCString().GetString())},
                       {kCmdInfo, Filled(HostText(kTextDeviceAddress),
                                         m_pDevice->GetTargetIp().GetString())}});
    }
    if (menu != nullptr) m_showMenu(menu, MenuPoint(ChartBounds(box, 26), x, y));
}

void CConnectedHostDialog::OnArrowClicked(const COleDispatchDriver& arrow, long button, long x,
                                          long y) {
    if (button != 0 || !arrow.IsAttached() || !m_showMenu) return;
    const long data = ChartLong(arrow, 43);
    if (data < 1 || static_cast<std::size_t>(data) > m_hosts.size()) return;
    // The host is remembered before the menu opens, because the command that reaches OnDisablePort
    // does not say which link was clicked. The value counts from 1, as in the link.
    m_nClickedHost = static_cast<int>(data);
    DSMenuItem* menu = MenuOf(
        {{kCmdInfo, m_hosts[data - 1].m_strLabel}, {kCmdDisablePort, HostText(kTextDisablePort)}});
    if (menu != nullptr) m_showMenu(menu, MenuPoint(ChartBounds(arrow, 14), x, y));
}

void CConnectedHostDialog::OnDisablePort() {
    // The number comes from an earlier click, so it is checked against the current list again; 0
    // or less means no host.
    if (m_nClickedHost < 1 || static_cast<std::size_t>(m_nClickedHost) > m_hosts.size()) return;
    DisablePort(m_hosts[m_nClickedHost - 1].m_nInterface);
}

// Sends the port number, the down state and the write community to the service and waits for the
// answer. The wait blocks the dialog, and the wait cursor stays until the function returns.
void CConnectedHostDialog::DisablePort(int port) {
    if (m_pDevice == nullptr) return;
    CWaitCursor wait;
    NnmCommand record;
    record.SetText1(m_pDevice->m_strId.GetString());
    // The community goes to the service only; it is never logged.
    record.SetText2List({std::to_string(port), std::to_string(kPortDownState),
                         m_pDevice->GetPropByName("W_Community").GetString()});
    vorn::VariableData answer;
    if (RequestNnmAnswer(GetDataHost().GetServerAddress(), 18, record, kPortWaitMs, answer) != 1)
        return;
    const char* text = answer.GetString();
    // No text, or text that does not start with a number, counts as 0. From 1 upwards the port
    // change is reported as done: "1" gives kTextPortDone, while "0", "-1" and "abc" give
    // kTextPortFailed.
    const int value = text != nullptr ? std::atoi(text) : 0;
    if (m_notice) m_notice(HostText(value < 1 ? kTextPortFailed : kTextPortDone));
}
