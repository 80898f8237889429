-- A reception ends well in the terrace: champagne bubbles and a breeze of confetti.
sfx_list = {
  {
    type = "particles",
    position = { x = 300, y = 360 },
    particles_script = "fx/pfx_bubbles.lua",
  },
  {
    type = "particles",
    position = { x = 520, y = 360 },
    particles_script = "fx/pfx_bubbles.lua",
  },
  {
    type = "particles",
    position = { x = 400, y = 140 },
    particles_script = "fx/pfx_confetti.lua",
  },
}
