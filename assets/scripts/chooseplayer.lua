-- The player choice: one radio button per player (at most ten, two columns of five), a new
-- player, renaming and deleting the checked one, OK, which makes the checked player the
-- current one, and Back, which leaves the choice unchanged. Names come from the name entry ("scripts/entername.lua"); a name already in
-- use is not taken twice.
ReadFile("scripts/styles.lua")
local kInk = Color(74, 52, 40)
local buttonFont = { "fonts/arial.mvec", 22, kInk }
local buttonImages = { "images/menu/button2_idle", "images/menu/button2_down", "images/menu/button2_hover" }
local playerImages = {
  "images/menu/player_idle", "images/menu/player_checked", "images/menu/player_hover",
  "images/menu/player_checked_hover",
}

-- Asks for a name; nil when the player cancels, leaves it empty or picks one in use.
local function AskName(current)
  local name = DisplayDialog{ "scripts/entername.lua", name = current }
  if name == nil or name == "" or name == current or IsNameInUse(name) then return nil end
  return name
end

local function NewPlayer()
  local name = AskName("")
  if name then CreateNewUser(name) end
  SetPlayerChoices()
end

-- The checked player takes the new name and becomes the current one; a rename cancelled (or
-- left as it was) changes nothing, the current player included.
local function RenamePlayer()
  local index = GetCurrentSelectedUser()
  if index < 0 then return end
  local name = AskName(GetSelectedPlayerName())
  if name == nil then return end
  SetCurrentUser(index)
  ChangeCurrentUserName(name)
  SetPlayerChoices()
end

local function DeletePlayer()
  local index = GetCurrentSelectedUser()
  if index < 0 then return end
  local answer = DisplayDialog{
    "scripts/yesnodialog.lua",
    title = GetString("chooseplayer.delete.title"),
    body = GetString("chooseplayer.delete.confirm", GetSelectedPlayerName()),
  }
  if answer == "yes" then
    DeleteUser(index)
    SetPlayerChoices()
  end
end

local function ChoosePlayer()
  local index = GetCurrentSelectedUser()
  if index >= 0 then SetCurrentUser(index) end
  CloseWindow()
end

local window = {
  name = "chooseplayer", x = 0, y = 0, w = kScreenWidth, h = kScreenHeight,
  DialogTitle{ name = "chooseplayertitle", label = "chooseplayer.title", scale = kFullScreenDialog },
}
-- The player buttons make one radio group: a click on one unchecks the others. The group's
-- start is set by BeginGroup() before its first button (a "beginGroup" key would be
-- overwritten as the button is made).
table.insert(window, BeginGroup())
for i = 0, 9 do
  local column = 0
  if i >= 5 then column = 1 end
  table.insert(window, Button{
    name = "button" .. i, type = kRadio, label = "#",
    x = 160 + column * 250, y = 140 + (i - column * 5) * 50,
    graphics = playerImages, font = buttonFont, tx = 16, tw = 190, ty = 6, th = 28,
    -- One line, 28 px high: twelve wide letters are drawn smaller rather than wrapped.
    flags = kRadioButtonAlignment + kShrinkToFit,
    sound = "assets/audio/sfx/click.ogg",
  })
end
local row = { {"newplayer", "chooseplayer.new", NewPlayer}, {"editname", "chooseplayer.rename", RenamePlayer},
              {"delete", "chooseplayer.delete", DeletePlayer} }
for i, b in ipairs(row) do
  table.insert(window, Button{
    name = b[1], label = b[2], x = 130 + (i - 1) * 190, y = 408, graphics = buttonImages,
    font = buttonFont, sound = "assets/audio/sfx/dialog_click.ogg", command = b[3],
  })
end
table.insert(window, Button{
  name = "chooseok", label = "ui.dialog.ok", x = kCenter, y = 476, default = true,
  graphics = { "images/menu/button_idle", "images/menu/button_down", "images/menu/button_hover" },
  font = buttonFont, sound = "assets/audio/sfx/dialog_click.ogg", command = ChoosePlayer,
})

-- Back leaves the window as it is, the only way out while there is no player to choose.
table.insert(window, Button{
  name = "chooseback", label = "back", x = 560, y = 480, graphics = buttonImages,
  font = buttonFont, sound = "assets/audio/sfx/dialog_click.ogg", command = function() CloseWindow() end,
})

MakeDialog{
  Bitmap{ name = "chooseplayerbg", image = "assets/backgrounds/longdialog", x = 0, y = 0, scale = 1.6666666 },
  ChoosePlayerWindow(window),
}
