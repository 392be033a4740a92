<?xml version="1.0" encoding="UTF-8"?>
<!--
  The XMI 1.1 that PlantUML writes, made standard before XMI-1.1.xsl reads it. PlantUML writes an
  interface as a UML:Class with isInterface="true", every state of a state diagram as a UML:State
  (the initial states named "*start" or "*start<parent>", the final ones "*end"; a composite state
  holds its substates directly), and each transition as a UML:Association between two states,
  named with the transition's label. Here they become UML:Interface, UML:Pseudostate, UML:FinalState,
  UML:SimpleState or UML:CompositeState (substates as its owned elements), and UML:Transition.
  Everything else is copied as it is.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:UML="org.omg.xmi.namespace.UML">

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:key name="states" match="*[local-name()='State'][@xmi.id]" use="@xmi.id"/>

  <xsl:template match="@* | node()">
    <xsl:copy><xsl:apply-templates select="@* | node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="*[local-name()='Class'][@isInterface = 'true']">
    <UML:Interface>
      <xsl:apply-templates select="@*[name() != 'isInterface'] | node()"/>
    </UML:Interface>
  </xsl:template>

  <xsl:template match="*[local-name()='State']">
    <xsl:choose>
      <xsl:when test="starts-with(@name, '*start')">
        <UML:Pseudostate kind="initial"><xsl:copy-of select="@xmi.id | @namespace"/></UML:Pseudostate>
      </xsl:when>
      <xsl:when test="starts-with(@name, '*end')">
        <UML:FinalState><xsl:copy-of select="@xmi.id | @namespace"/></UML:FinalState>
      </xsl:when>
      <xsl:when test="*[local-name()='State']">
        <UML:CompositeState>
          <xsl:copy-of select="@*"/>
          <UML:Namespace.ownedElement>
            <xsl:apply-templates select="*[local-name()='State']"/>
          </UML:Namespace.ownedElement>
        </UML:CompositeState>
      </xsl:when>
      <xsl:otherwise>
        <UML:SimpleState><xsl:copy-of select="@*"/></UML:SimpleState>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="*[local-name()='Association']
                        [count(*[local-name()='Association.connection']/*) = 2]
                        [count(key('states', *[local-name()='Association.connection']/*/@type)) = 2
                         or *[local-name()='Association.connection']/*[1]/@type = *[local-name()='Association.connection']/*[2]/@type
                            and key('states', *[local-name()='Association.connection']/*[1]/@type)]">
    <xsl:variable name="ends" select="*[local-name()='Association.connection']/*"/>
    <UML:Transition xmi.id="{@xmi.id}" source="{$ends[1]/@type}" target="{$ends[2]/@type}">
      <xsl:copy-of select="@name"/>
    </UML:Transition>
  </xsl:template>

</xsl:stylesheet>
