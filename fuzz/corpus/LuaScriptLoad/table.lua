local t = { 1, 2, x = "y" }
function t:m(a) return a and self.x end
return t
