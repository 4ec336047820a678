#!/usr/bin/python3
# A Secret Service for tests, on the session bus the environment names: keeps items in memory and
# can be told, one line on standard input at a time, to fail, to stop answering or to stay locked,
# so a test sees what the client does with a keyring that is there but does not give its key now.
#
#   fail N    the next N searches answer with an error (a D-Bus call that got no reply)
#   hang N    the next N searches are never answered
#   lock      items are locked; a request to unlock them is dismissed (as by a user)
#   unlock    items are unlocked again
#   forget    every item is deleted
#   put TEXT  stores TEXT as the secure store's key (the item the client would have made)
#   calls     prints "ok <searches so far>"
#   items     prints "ok <items stored>"
#
# Items are kept in the file named by the first argument, when given, so a service started again
# (a keyring restarted, or back after being away) holds what it held before.
#
# Every command is answered with a line starting "ok"; "ready" is printed once the service owns
# its name. Runs under Debian's python3 with python3-dbus and python3-gi.
import json
import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BUS_NAME = "org.freedesktop.secrets"
SERVICE_PATH = "/org/freedesktop/secrets"
COLLECTION_PATH = "/org/freedesktop/secrets/collection/login"
ALIAS_PATH = "/org/freedesktop/secrets/aliases/default"
SERVICE_IFACE = "org.freedesktop.Secret.Service"
COLLECTION_IFACE = "org.freedesktop.Secret.Collection"
ITEM_IFACE = "org.freedesktop.Secret.Item"
SESSION_IFACE = "org.freedesktop.Secret.Session"
PROMPT_IFACE = "org.freedesktop.Secret.Prompt"
PROPS_IFACE = "org.freedesktop.DBus.Properties"


class Error(dbus.exceptions.DBusException):
    def __init__(self, name, message):
        super().__init__(message, name=name)


class State:
    def __init__(self):
        self.items = {}  # path -> Item
        self.next_item = 1
        self.next_session = 1
        self.next_prompt = 1
        self.fail = 0
        self.hang = 0
        self.locked = False
        self.searches = 0
        self.pending = []  # replies withheld on purpose


STATE = State()


class PropertiesObject(dbus.service.Object):
    interface = ""

    def properties(self):
        return {}

    @dbus.service.method(PROPS_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        props = self.properties()
        if name not in props:
            raise Error("org.freedesktop.DBus.Error.InvalidArgs", "no such property")
        return props[name]

    @dbus.service.method(PROPS_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return dbus.Dictionary(self.properties(), signature="sv")

    @dbus.service.method(PROPS_IFACE, in_signature="ssv", out_signature="")
    def Set(self, interface, name, value):
        pass


class Session(dbus.service.Object):
    @dbus.service.method(SESSION_IFACE, in_signature="", out_signature="")
    def Close(self):
        self.remove_from_connection()


class Prompt(dbus.service.Object):
    def __init__(self, bus, path, outcome):
        super().__init__(bus, path)
        self.outcome = outcome  # None: dismissed, else the result variant

    @dbus.service.method(PROMPT_IFACE, in_signature="s", out_signature="")
    def Prompt(self, window_id):
        GLib.idle_add(self.finish)

    @dbus.service.method(PROMPT_IFACE, in_signature="", out_signature="")
    def Dismiss(self):
        self.outcome = None
        GLib.idle_add(self.finish)

    @dbus.service.signal(PROMPT_IFACE, signature="bv")
    def Completed(self, dismissed, result):
        pass

    def finish(self):
        if self.outcome is None:
            self.Completed(True, dbus.Array([], signature="o", variant_level=1))
        else:
            self.Completed(False, self.outcome)
        self.remove_from_connection()
        return False


class Item(PropertiesObject):
    def __init__(self, bus, path, label, attributes, secret, content_type):
        super().__init__(bus, path)
        self.path = path
        self.label = label
        self.attributes = dict(attributes)
        self.secret = bytes(secret)
        self.content_type = content_type

    def properties(self):
        return {
            "Locked": dbus.Boolean(STATE.locked),
            "Attributes": dbus.Dictionary(self.attributes, signature="ss"),
            "Label": dbus.String(self.label),
            "Created": dbus.UInt64(0),
            "Modified": dbus.UInt64(0),
        }

    def as_secret(self, session):
        return dbus.Struct((dbus.ObjectPath(session), dbus.ByteArray(b""), dbus.ByteArray(self.secret),
                            dbus.String(self.content_type)), signature="oayays")

    @dbus.service.method(ITEM_IFACE, in_signature="o", out_signature="(oayays)")
    def GetSecret(self, session):
        if STATE.locked:
            raise Error("org.freedesktop.Secret.Error.IsLocked", "the item is locked")
        return self.as_secret(session)

    @dbus.service.method(ITEM_IFACE, in_signature="(oayays)", out_signature="")
    def SetSecret(self, secret):
        self.secret = bytes(secret[2])

    @dbus.service.method(ITEM_IFACE, in_signature="", out_signature="o")
    def Delete(self):
        delete_item(self)
        return dbus.ObjectPath("/")


def delete_item(item):
    STATE.items.pop(item.path, None)
    item.remove_from_connection()
    save()


def save():
    if len(sys.argv) < 2:
        return
    with open(sys.argv[1], "w") as f:
        json.dump([[p, i.label, i.attributes, i.secret.hex(), i.content_type] for p, i in STATE.items.items()], f)


def load(bus):
    if len(sys.argv) < 2 or not os.path.exists(sys.argv[1]):
        return
    with open(sys.argv[1]) as f:
        for path, label, attributes, secret, content_type in json.load(f):
            STATE.items[path] = Item(bus, path, label, attributes, bytes.fromhex(secret), content_type)
            STATE.next_item = max(STATE.next_item, int(path.rsplit("/", 1)[1]) + 1)


class Collection(PropertiesObject):
    SUPPORTS_MULTIPLE_OBJECT_PATHS = True  # the collection and its "default" alias

    def __init__(self, bus, paths):
        super().__init__()
        self.bus = bus
        for path in paths:
            self.add_to_connection(bus, path)

    def properties(self):
        return {
            "Items": dbus.Array([dbus.ObjectPath(p) for p in STATE.items], signature="o"),
            "Label": dbus.String("Login"),
            "Locked": dbus.Boolean(STATE.locked),
            "Created": dbus.UInt64(0),
            "Modified": dbus.UInt64(0),
        }

    @dbus.service.method(COLLECTION_IFACE, in_signature="a{sv}(oayays)b", out_signature="oo")
    def CreateItem(self, properties, secret, replace):
        if STATE.locked:
            raise Error("org.freedesktop.Secret.Error.IsLocked", "the collection is locked")
        attributes = dict(properties.get("org.freedesktop.Secret.Item.Attributes", {}))
        label = str(properties.get("org.freedesktop.Secret.Item.Label", ""))
        if replace:
            for item in list(STATE.items.values()):
                if item.attributes == attributes:
                    item.secret = bytes(secret[2])
                    item.label = label
                    save()
                    return (dbus.ObjectPath(item.path), dbus.ObjectPath("/"))
        path = "%s/%d" % (COLLECTION_PATH, STATE.next_item)
        STATE.next_item += 1
        STATE.items[path] = Item(self.bus, path, label, attributes, secret[2], str(secret[3]))
        save()
        return (dbus.ObjectPath(path), dbus.ObjectPath("/"))

    @dbus.service.method(COLLECTION_IFACE, in_signature="a{ss}", out_signature="ao")
    def SearchItems(self, attributes):
        return dbus.Array([dbus.ObjectPath(p) for p in matching(attributes)], signature="o")

    @dbus.service.method(COLLECTION_IFACE, in_signature="", out_signature="o")
    def Delete(self):
        raise Error("org.freedesktop.DBus.Error.NotSupported", "the test collection stays")


def matching(attributes):
    wanted = dict(attributes)
    return [p for p, item in STATE.items.items() if all(item.attributes.get(k) == v for k, v in wanted.items())]


class Service(PropertiesObject):
    def __init__(self, bus):
        super().__init__(bus, SERVICE_PATH)
        self.bus = bus

    def properties(self):
        return {"Collections": dbus.Array([dbus.ObjectPath(COLLECTION_PATH)], signature="o")}

    @dbus.service.method(SERVICE_IFACE, in_signature="sv", out_signature="vo")
    def OpenSession(self, algorithm, data):
        if algorithm != "plain":
            raise Error("org.freedesktop.DBus.Error.NotSupported", "only plain sessions here")
        path = "%s/session/s%d" % (SERVICE_PATH, STATE.next_session)
        STATE.next_session += 1
        Session(self.bus, path)
        return (dbus.String("", variant_level=1), dbus.ObjectPath(path))

    @dbus.service.method(SERVICE_IFACE, in_signature="a{ss}", out_signature="aoao", async_callbacks=("reply", "error"))
    def SearchItems(self, attributes, reply, error):
        STATE.searches += 1
        if STATE.hang > 0:
            STATE.hang -= 1
            STATE.pending.append(reply)
            return
        if STATE.fail > 0:
            STATE.fail -= 1
            error(Error("org.freedesktop.DBus.Error.NoReply", "the keyring did not answer in time"))
            return
        found = dbus.Array([dbus.ObjectPath(p) for p in matching(attributes)], signature="o")
        empty = dbus.Array([], signature="o")
        if STATE.locked:
            reply(empty, found)
        else:
            reply(found, empty)

    @dbus.service.method(SERVICE_IFACE, in_signature="ao", out_signature="aoo")
    def Unlock(self, objects):
        if not STATE.locked:
            return (dbus.Array(objects, signature="o"), dbus.ObjectPath("/"))
        path = "%s/prompt/p%d" % (SERVICE_PATH, STATE.next_prompt)
        STATE.next_prompt += 1
        Prompt(self.bus, path, None)  # the user dismisses it
        return (dbus.Array([], signature="o"), dbus.ObjectPath(path))

    @dbus.service.method(SERVICE_IFACE, in_signature="ao", out_signature="aoo")
    def Lock(self, objects):
        return (dbus.Array([], signature="o"), dbus.ObjectPath("/"))

    @dbus.service.method(SERVICE_IFACE, in_signature="aoo", out_signature="a{o(oayays)}")
    def GetSecrets(self, items, session):
        result = dbus.Dictionary({}, signature="o(oayays)")
        if STATE.locked:
            return result
        for path in items:
            item = STATE.items.get(str(path))
            if item is not None:
                result[dbus.ObjectPath(path)] = item.as_secret(session)
        return result

    @dbus.service.method(SERVICE_IFACE, in_signature="s", out_signature="o")
    def ReadAlias(self, name):
        return dbus.ObjectPath(COLLECTION_PATH if name == "default" else "/")

    @dbus.service.method(SERVICE_IFACE, in_signature="so", out_signature="")
    def SetAlias(self, name, collection):
        pass

    @dbus.service.method(SERVICE_IFACE, in_signature="a{sv}s", out_signature="oo")
    def CreateCollection(self, properties, alias):
        return (dbus.ObjectPath(COLLECTION_PATH), dbus.ObjectPath("/"))


def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def on_command(source, condition):
    line = sys.stdin.readline()
    if not line:
        LOOP.quit()
        return False
    words = line.split()
    if not words:
        return True
    command = words[0]
    count = int(words[1]) if len(words) > 1 and words[1].isdigit() else 1
    if command == "fail":
        STATE.fail = count
    elif command == "hang":
        STATE.hang = count
    elif command == "lock":
        STATE.locked = True
    elif command == "unlock":
        STATE.locked = False
    elif command == "forget":
        for item in list(STATE.items.values()):
            delete_item(item)
    elif command == "put":
        path = "%s/%d" % (COLLECTION_PATH, STATE.next_item)
        STATE.next_item += 1
        attributes = {"purpose": "store-key", "xdg:schema": "com.quilmar.quilmar_zorv.SecureStore"}
        STATE.items[path] = Item(BUS, path, "key", attributes, words[1].encode(), "text/plain")
        save()
    elif command == "calls":
        say("ok %d" % STATE.searches)
        return True
    elif command == "items":
        say("ok %d" % len(STATE.items))
        return True
    elif command == "quit":
        LOOP.quit()
        return False
    else:
        say("error unknown command " + command)
        return True
    say("ok")
    return True


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
BUS = dbus.SessionBus()
SERVICE = Service(BUS)
COLLECTION = Collection(BUS, [COLLECTION_PATH, ALIAS_PATH])
load(BUS)
NAME = dbus.service.BusName(BUS_NAME, BUS, do_not_queue=True)
LOOP = GLib.MainLoop()
GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, on_command)
say("ready")
LOOP.run()
