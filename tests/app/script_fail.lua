local function inner() error("scripted failure") end
inner()
